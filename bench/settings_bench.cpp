// Loading and saving the settings file with 1000 destinations in each of the five blocks (and
// 100 commands in each block that has a list): parse and load-all, collecting the values of a
// save, and save-all of an unchanged and of a fully changed model (under the file lock, with
// the temporary file, fsync and rename).
//
//   settings_bench [rounds]          (default 20)
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "transfer/core/param_data.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using hxr::transfer::CParamData;

namespace {

// These counts size the generated text, and main compares the loaded listen block with
// kDestinations before it measures any save.
constexpr int kDestinations = 1000;
constexpr int kCommands = 100;

// Builds the lines of one block without its section header, so the caller puts the header in
// front. With commands at 0 the CmdNum key is left out altogether.
std::string ListLines(int destinations, int commands) {
    std::string text = "PortNum=" + std::to_string(destinations) + "\r\n";
    for (int i = 0; i < destinations; ++i) {
        const std::string n = std::to_string(i);
        const std::string ip = "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250);
        text += "Port" + n + "=" + ip + "\r\nSelect" + n + "=1\r\nCradleType" + n + "=3\r\nPortNo" +
                n + "=9004\r\nTermIP" + n + "=" + ip + "\r\n";
    }
    if (commands > 0) {
        text += "CmdNum=" + std::to_string(commands) + "\r\n";
        for (int i = 0; i < commands; ++i) {
            const std::string n = std::to_string(i);
            text += "Cmd" + n + "=0\r\nLocalFileName" + n + "=/data/send/f" + n +
                    ".dat\r\nRemoteFileName" + n + "=\\RamDisk\\f" + n + ".dat\r\nNewFile" + n +
                    "=\r\n";
        }
    }
    return text;
}

// Three of the five blocks carry commands, which makes 5000 destinations and 300 commands in one
// file.
std::string SettingsFile() {
    std::string text = "[SystemParam]\r\nSearchTimeout=30\r\n";
    text += "[TermInitParam]\r\n" + ListLines(kDestinations, kCommands);
    text += "[FileMainteParam]\r\n" + ListLines(kDestinations, 0);
    text += "[TermServerParam]\r\n" + ListLines(kDestinations, 0);
    text += "[AutoFileTransParam1]\r\n" + ListLines(kDestinations, kCommands);
    text += "[AutoFileTransParam2]\r\n" + ListLines(kDestinations, kCommands);
    return text;
}

hxr::transfer::ParamLoadOptions Options() {
    hxr::transfer::ParamLoadOptions o;
    o.program_folder = QStringLiteral("/srv/hxr/");
    o.now = hxr::transfer::NowSeconds();
    return o;  // no unit search: the model alone is measured
}

struct Stats {
    double median = 0;
    double best = 0;
};

// Times each call of f on its own and sorts the times. rounds must be at least 1, as the result
// reads the first and the middle element; main makes sure of that. There is no warm-up, so the
// first call counts like the others.
template <class F>
Stats Measure(int rounds, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // With an even number of rounds this takes the upper of the two middle values: for 20 rounds
    // it is ms[10], the eleventh smallest.
    return Stats{ms[ms.size() / 2], ms.front()};
}

void Report(const char* what, const Stats& s) {
    std::printf("%-44s median %8.2f ms   best %8.2f ms\n", what, s.median, s.best);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is no number, zero and negative values all end up as one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    char tmpl[] = "/tmp/settings_bench_XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    setenv("HXR_KEY_FILE", (dir / "transfer.key").c_str(), 1);
    const fs::path file = dir / "HxrTransfer.ini";
    const std::string text = SettingsFile();
    std::ofstream(file, std::ios::binary) << text;
    const QString path = QString::fromStdString(file.string());
    std::printf(
        "settings file: %zu bytes, %d destinations in each of 5 blocks, %d commands in "
        "3 blocks; %d rounds\n",
        text.size(), kDestinations, kCommands, rounds);

    // Filled by the load measurement and used by all the later ones, so the load has to run first.
    CParamData loaded;
    Report("load-all (read, parse, build, sort)", Measure(rounds, [&] {
               // A fresh model each round makes every load start from nothing. The move into
               // loaded is timed as well, and the last round's model is the one that stays.
               CParamData p;
               p.LoadAll(path, Options());
               loaded = std::move(p);
           }));
    // Figures for a model that did not load in full would mean nothing, so the listen block's
    // count is checked before going on.
    if (loaded.listen.destinations.size() != static_cast<size_t>(kDestinations)) {
        std::fprintf(stderr, "settings_bench: loaded %zu destinations\n",
                     loaded.listen.destinations.size());
        return 1;
    }
    Report("collect the values of save-all", Measure(rounds, [&] {
               // The vector is new in each round, so its growth is part of the measured time.
               std::vector<plat::ini::ProfilePut> puts;
               (void)loaded.CollectPuts(puts);
           }));
    Report("save-all, nothing changed", Measure(rounds, [&] {
               // A failed save stops the program at once, so its time never gets into the figures.
               if (!loaded.SaveAll(path).ok()) std::abort();
           }));
    // Lives outside the lambda so that it keeps counting from one call to the next.
    int round = 0;
    Report(
        "save-all, every destination changed", Measure(rounds, [&] {
            ++round;
            // The casts give all five pointers the one type that the braced list needs.
            for (auto* block : {static_cast<hxr::transfer::CCommonParam*>(&loaded.term_set),
                                static_cast<hxr::transfer::CCommonParam*>(&loaded.manual),
                                static_cast<hxr::transfer::CCommonParam*>(&loaded.listen),
                                static_cast<hxr::transfer::CCommonParam*>(&loaded.auto_comm[0]),
                                static_cast<hxr::transfer::CCommonParam*>(&loaded.auto_comm[1])}) {
                // The parity flips the value from round to round: round 2 writes 0, round 3 writes
                // 1. Setting all 5000 destinations is timed along with the save.
                for (auto& d : block->destinations) d.selected = round % 2;
            }
            if (!loaded.SaveAll(path).ok()) std::abort();
        }));
    // The size has to be read before the folder is removed.
    std::printf("saved file: %ju bytes\n", static_cast<uintmax_t>(fs::file_size(file)));
    fs::remove_all(dir);
    return 0;
}
