// A listen run taking 1000 small files from four terminals: hxrrun listen on four TCP
// destinations of 127.0.0.1, and four terminals putting 250 files each, every file one hxrterm
// call (a session of its own), the four at once. Measures the wall time from the first call to
// the last file stored in the receive folder, the files per second, and the CPU time of the PC
// side (hxrrun with its link agents) against that of the terminals.
//
//   listen_run_bench [files per terminal] [bytes per file]     (defaults 250 and 1024)
//
// Needs hxrrun, hxrterm and the agent programs beside it (the build's bin folder).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/proc_paths.h"
#include "tests/support/loopback_port.h"

// Sets up a throwaway folder tree, starts one hxrrun that listens on the ports written to its
// settings file, and lets one thread per terminal run its hxrterm calls one after another. Results
// come from outside the programs: exit codes, a count of the files in the receive folder, and the
// CPU times the kernel keeps for reaped children. The children get their folders through
// environment variables, so these are set before the first Spawn, which passes environ on. The
// order at the end matters too: the terminals' CPU time is read before hxrrun is reaped.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The ini text in main states PortNum=4 as a literal, so a change here has to be made there as
// well.
constexpr int kTerminals = 4;

// Returns the child's pid, or -1 if it could not be started; the caller has to wait for it.
// args[0] must be a path, because posix_spawn does not search PATH.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& err) {
    std::vector<char*> argv;
    // argv needs writable char pointers, so they point into this copy, which must not be resized
    // once they are taken.
    std::vector<std::string> words = args;
    for (auto& a : words) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    // Append mode keeps the messages of earlier calls, since all calls of one terminal share one
    // error file.
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Counts through all subfolders, because each terminal's files land in a folder of their own. A
// folder that is missing or cannot be read ends the walk with the count so far instead of
// throwing, and the polling loop in main simply counts again.
size_t CountFiles(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) ++n;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi turns text that is no number into 0: that is refused as a file count, but accepted as a
    // size and gives empty files.
    const int per_terminal = argc > 1 ? std::atoi(argv[1]) : 250;
    const int bytes = argc > 2 ? std::atoi(argv[2]) : 1024;
    if (per_terminal < 1 || bytes < 0) {
        std::fprintf(stderr, "usage: listen_run_bench [files per terminal] [bytes per file]\n");
        return 2;
    }
    const std::string bin = plat::proc::SelfExeDir();
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/listen-run-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path root = pattern;
    for (const char* sub : {"data", "recv", "temp", "term"}) fs::create_directories(root / sub);
    ::setenv("HXR_DATA_DIR", (root / "data").c_str(), 1);
    ::setenv("HXR_PORT_DIR", (root / "no-ports").c_str(), 1);
    ::setenv("HXR_IPC_NS", ("bench" + std::to_string(::getpid())).c_str(), 1);

    // The settings: four socket destinations, each terminal's files in its own folder.
    std::vector<int> ports;
    std::string ini = "[SystemParam]\r\nSearchTimeout=30\r\nCommTimeout=30\r\nTempFolder=" +
                      (root / "temp").string() +
                      "/\r\n[TermServerParam]\r\nRecvDir=" + (root / "recv").string() +
                      "/\r\nExistSubRecvDir=1\r\nPortNum=4\r\n";
    for (int i = 0; i < kTerminals; ++i) {
        const int port = testsupport::FreePort();
        ports.push_back(port);
        const std::string n = std::to_string(i);
        ini += "Port" + n + "=127.0.0.1\r\nSelect" + n + "=1\r\nCradleType" + n + "=4\r\nPortNo" +
               n + "=" + std::to_string(port) + "\r\nTermIP" + n + "=127.0.0.1\r\n";
    }
    std::ofstream(root / "data" / "HxrTransfer.ini", std::ios::binary) << ini;
    // All terminals send this one file. The temporary stream closes at the end of the statement,
    // so the content is written out before any child starts.
    std::ofstream(root / "term" / "small.dat", std::ios::binary) << std::string(bytes, 'x');

    const pid_t listen = Spawn({bin + "/hxrrun", "listen"}, root, root / "hxrrun.err");
    // Waiting for every port before the clock starts keeps the start-up of hxrrun out of the wall
    // time.
    for (int port : ports) {
        if (listen < 0 || !testsupport::WaitListening(port, std::chrono::seconds(30))) {
            std::fprintf(stderr, "listen_run_bench: hxrrun does not listen (see %s)\n",
                         (root / "hxrrun.err").c_str());
            return 1;
        }
    }

    const int total = kTerminals * per_terminal;
    std::atomic<int> failed_calls{0};
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> terminals;
    for (int t = 0; t < kTerminals; ++t) {
        // t is captured by value because the loop changes it while the threads run; the other
        // locals are captured by reference and stay alive until the joins below.
        terminals.emplace_back([&, t] {
            const std::string port = "tcp:127.0.0.1:" + std::to_string(ports[t]);
            const std::string name = "HT-" + std::to_string(t);
            for (int f = 0; f < per_terminal; ++f) {
                const std::string remote = "\\f" + std::to_string(f) + ".dat";
                const pid_t pid =
                    Spawn({bin + "/hxrterm", "call", port, "--name", name, "--timeout", "30", "put",
                           "small.dat", remote},
                          root / "term", root / ("term" + std::to_string(t) + ".err"));
                int status = 0;
                // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested
                // first. Each call is reaped here, which also adds its CPU time to
                // RUSAGE_CHILDREN.
                if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
                    WEXITSTATUS(status) != 0) {
                    ++failed_calls;
                }
            }
        });
    }
    for (std::thread& t : terminals) t.join();
    const double calls_done = std::chrono::duration<double>(Clock::now() - start).count();
    // Storing runs behind the sessions: the run is done when every file is in its folder.
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(120);
    size_t stored = 0;
    // If files are missing, for instance after failed calls, this polls until the limit, and the
    // wall time then includes that wait.
    while ((stored = CountFiles(root / "recv")) < static_cast<size_t>(total) &&
           Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    // RUSAGE_CHILDREN covers only children already waited for: at this point the hxrterm calls,
    // but not hxrrun. Reading it after wait4 would mix both sides.
    rusage terminals_cpu{};
    ::getrusage(RUSAGE_CHILDREN, &terminals_cpu);
    ::kill(listen, SIGTERM);
    int status = 0;
    // wait4 reports hxrrun together with those descendants it has itself waited for, over its
    // whole life, so start-up and shutdown count here though not in the wall time.
    rusage pc{};
    ::wait4(listen, &status, 0, &pc);
    const double pc_user = Seconds(pc.ru_utime);
    const double pc_sys = Seconds(pc.ru_stime);
    const double term_cpu = Seconds(terminals_cpu.ru_utime) + Seconds(terminals_cpu.ru_stime);

    std::printf("listen run: %d terminals x %d files of %d bytes over TCP (one session a file)\n",
                kTerminals, per_terminal, bytes);
    std::printf("  stored %zu of %d, failed calls %d, hxrrun exit %d\n", stored, total,
                failed_calls.load(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::printf("  wall %.2f s (calls done after %.2f s), %.1f files/s\n", wall, calls_done,
                static_cast<double>(stored) / wall);
    // For example, 5 s of CPU for 1000 files in 20 s of wall time print as 5.00 ms per file and 25
    // % of one core.
    std::printf(
        "  PC side CPU (hxrrun + agents): user %.2f s, sys %.2f s, %.2f ms per file, "
        "%.0f%% of one core\n",
        pc_user, pc_sys, (pc_user + pc_sys) * 1000.0 / static_cast<double>(total),
        (pc_user + pc_sys) * 100.0 / wall);
    std::printf("  terminals CPU (hxrterm processes): %.2f s\n", term_cpu);
    // hxrrun has to end with exit code 0 after SIGTERM; being killed by the signal counts as a
    // failure. On failure the folder stays, with the error files in it.
    const bool ok = stored == static_cast<size_t>(total) && failed_calls == 0 &&
                    WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok)
        fs::remove_all(root);
    else
        std::printf("  kept %s\n", root.c_str());
    return ok ? 0 : 1;
}
