// Data the benchmarks send: text that compresses as a terminal's scanning records do.
#pragma once

#include <cstdio>
#include <random>
#include <string>

// Lines as a terminal's scanning records look: time, location, code, quantity, status.
inline std::string ScanRecordText(size_t n) {
    static const char* kStatus[] = {"OK", "OK", "OK", "SHORT", "DAMAGED", "RECOUNT"};
    std::mt19937 engine(777);
    auto gen = [&engine] { return static_cast<unsigned>(engine()); };
    std::string s;
    s.reserve(n + 128);
    char line[128];
    while (s.size() < n) {
        const unsigned r = gen();
        std::snprintf(line, sizeof line, "2026-%02u-%02u %02u:%02u:%02u,LOC-%03u,49%011u,%u,%s\r\n",
                      r % 12 + 1, r % 28 + 1, gen() % 24, gen() % 60, gen() % 60, gen() % 200,
                      gen() % 1000000000u, gen() % 50, kStatus[gen() % 6]);
        s += line;
    }
    s.resize(n);
    return s;
}
