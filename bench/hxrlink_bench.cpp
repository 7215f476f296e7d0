// Whole hxrlink processes against hxrterm serve on loopback, as a user runs them: put and get of
// random and text files in both protocol versions through the C interface and an agent process,
// next to the same transfers made by a session in this process against the same terminal in the
// same run. Reports throughput and the CPU of both ends per MiB. Then the time of a whole
// `hxrlink PORT ls` process against a whole `hxrlink --help` process.
//
// Goals (reported, not asserted): through the agent at least 0.9 x the in-process throughput
// and at most 1.2 x its CPU per MiB; ls within 0.25 s median and at most 0.2 s more than --help.
//
//   hxrlink_bench [MiB] [runs]          (defaults 256 and 15)
//
// Needs hxrlink, hxrterm and the agent programs beside it (the build's bin folder).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_client.h"
#include "bench/bench_data.h"
#include "linkengine/transport/ml_lan.h"
#include "platform/proc_paths.h"
#include "tests/support/loopback_port.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double TimevalSeconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double RusageSeconds(const rusage& r) {
    return TimevalSeconds(r.ru_utime) + TimevalSeconds(r.ru_stime);
}

double SelfCpu() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return RusageSeconds(r);
}

// User and system time of another process, from its procfs stat.
double ProcessCpu(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size() && fields.size() < 13) {
        const size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    if (fields.size() < 13) return 0;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / ticks;
}

std::string RandomData(size_t n) {
    std::mt19937_64 gen(12345);
    std::string s(n, '\0');
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint64_t x = gen();
        std::memcpy(&s[i], &x, 8);
    }
    return s;
}

bool SameFile(const fs::path& p, const std::string& data) {
    std::ifstream in(p, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), {});
    return got == data;
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// A whole process: its exit status, wall time and CPU (its reaped agent included).
struct ProcessRun {
    int status = -1;
    double seconds = 0;
    double cpu = 0;
};

ProcessRun RunProcess(const std::vector<std::string>& args) {
    ProcessRun r;
    const auto start = Clock::now();
    const pid_t pid = Spawn(args);
    rusage usage{};
    if (pid > 0 && ::wait4(pid, &r.status, 0, &usage) == pid) r.cpu = RusageSeconds(usage);
    r.seconds = Seconds(start);
    return r;
}

struct Terminal {
    Terminal(const std::string& bin, const fs::path& root) : port(testsupport::FreePort()) {
        fs::create_directories(root);
        pid = Spawn({bin + "/hxrterm", "serve", "tcp:127.0.0.1:" + std::to_string(port), "--root",
                     root.string(), "--name", "BENCH"});
        testsupport::WaitListening(port, std::chrono::seconds(5));
    }
    ~Terminal() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port); }
    pid_t pid = -1;
    int port;
};

struct Figure {
    double seconds = 0;
    double cpu = 0;  // both ends
    bool ok = false;
};

void Print(const char* how, size_t bytes, const Figure& f) {
    const double mib = static_cast<double>(bytes) / (1 << 20);
    std::printf("      %-11s %8.1f MB/s  %7.3f s  CPU %6.1f ms/MiB  %s\n", how,
                f.seconds > 0 ? static_cast<double>(bytes) / 1e6 / f.seconds : 0, f.seconds,
                1000 * f.cpu / mib, f.ok ? "ok" : "FAILED");
}

void Compare(const char* what, const Figure& agent, const Figure& local) {
    std::printf(
        "      %s through the agent: %.2f x the in-process throughput (goal >= 0.9), %.2f x "
        "its CPU per MiB (goal <= 1.2)\n",
        what, agent.seconds > 0 ? local.seconds / agent.seconds : 0,
        local.cpu > 0 ? agent.cpu / local.cpu : 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    const size_t mib =
        argc > 1 && std::atol(argv[1]) > 0 ? static_cast<size_t>(std::atol(argv[1])) : 256;
    const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 15;
    const size_t bytes = mib << 20;
    const std::string bin = plat::proc::SelfExeDir();
    const std::string hxrlink = bin + "/hxrlink";
    char pattern[] = "/tmp/hxr-hxrlink-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path base = pattern;
    const fs::path local = base / "pc";
    const fs::path root = base / "term";
    fs::create_directories(local);
    ::setenv("HXR_IPC_NS", ("bench" + std::to_string(::getpid())).c_str(), 1);
    Terminal term(bin, root);

    struct Kind {
        const char* name;
        std::string data;
    };
    const Kind kinds[] = {{"random", RandomData(bytes)}, {"text", ScanRecordText(bytes)}};
    std::printf("%zu MiB files, whole hxrlink processes against hxrterm serve on loopback\n", mib);
    for (const Kind& k : kinds) {
        const std::string file = std::string(k.name) + ".bin";
        std::ofstream(local / file, std::ios::binary) << k.data;
        for (const char* version : {"512", "256"}) {
            std::printf("\n  %s, protocol %s\n", k.name, version);
            const uint16_t v = std::strcmp(version, "256") == 0 ? 0x100 : 0x200;
            Figure put_local, get_local, put_agent, get_agent;
            {
                ML_FastLan ml("127.0.0.1", static_cast<uint16_t>(term.port));
                bench::PcSession session(ml, v, local);
                if (session.ok()) {
                    auto measure = [&](Figure& f, auto&& run, const fs::path& check) {
                        const double cpu0 = SelfCpu() + ProcessCpu(term.pid);
                        const auto start = Clock::now();
                        const bool ok = run() == HXCOMM_OK;
                        f.seconds = Seconds(start);
                        f.cpu = SelfCpu() + ProcessCpu(term.pid) - cpu0;
                        f.ok = ok && SameFile(check, k.data);
                    };
                    measure(
                        put_local, [&] { return session.Put(file, "\\" + file); }, root / file);
                    fs::remove(local / "back.bin");
                    measure(
                        get_local, [&] { return session.Get("\\" + file, "back.bin"); },
                        local / "back.bin");
                }
            }
            fs::remove(root / file);
            fs::remove(local / "back.bin");
            auto through_agent = [&](Figure& f, const std::vector<std::string>& command,
                                     const fs::path& check) {
                std::vector<std::string> args = {hxrlink,         "--protocol",   version,
                                                 "--send-folder", local.string(), "--recv-folder",
                                                 local.string(),  term.Port()};
                args.insert(args.end(), command.begin(), command.end());
                const double term0 = ProcessCpu(term.pid);
                const ProcessRun r = RunProcess(args);
                f.seconds = r.seconds;
                f.cpu = r.cpu + ProcessCpu(term.pid) - term0;
                f.ok = WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0 && SameFile(check, k.data);
            };
            through_agent(put_agent, {"put", file, "\\" + file}, root / file);
            through_agent(get_agent, {"get", "\\" + file, "back.bin"}, local / "back.bin");
            std::printf("    put\n");
            Print("in-process", bytes, put_local);
            Print("hxrlink", bytes, put_agent);
            Compare("put", put_agent, put_local);
            std::printf("    get\n");
            Print("in-process", bytes, get_local);
            Print("hxrlink", bytes, get_agent);
            Compare("get", get_agent, get_local);
            fs::remove(root / file);
            fs::remove(local / "back.bin");
        }
        fs::remove(local / file);
    }

    // Whole short processes: a listing against the help text (no link at all).
    std::ofstream(root / "a.txt") << "x";
    std::vector<double> ls, help;
    bool ls_ok = true;
    for (int i = 0; i < runs; ++i) {
        const ProcessRun h = RunProcess({hxrlink, "--help"});
        help.push_back(h.seconds);
        const ProcessRun l = RunProcess({hxrlink, term.Port(), "ls", "\\"});
        ls.push_back(l.seconds);
        ls_ok = ls_ok && WIFEXITED(l.status) && WEXITSTATUS(l.status) == 0;
    }
    std::printf(
        "\nwhole processes, median of %d: `hxrlink PORT ls` %.3f s%s, `hxrlink --help` "
        "%.3f s, difference %.3f s (goals: ls <= 0.25 s, difference <= 0.2 s)\n",
        runs, Median(ls), ls_ok ? "" : " (FAILED)", Median(help), Median(ls) - Median(help));
    std::error_code ec;
    fs::remove_all(base, ec);
    return 0;
}
