// Requests through the proxy and an agent process against requests made in-process, and many
// agents at once: the latency of a small synchronous request (rename) both ways, and 32 agents
// for 32 simulated TCP terminals each moving a 4 MiB file.
//
//   agent_bench [renames] [agents]          (defaults 200 and 32)
//
// Needs hxrterm and the agent programs beside it (the build's bin folder).
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_lan.h"
#include "platform/proc_paths.h"
#include "tests/support/loopback_port.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A simulated terminal serving root, session after session.
struct Terminal {
    Terminal(const std::string& bin, const fs::path& root, int tcp_port) : port(tcp_port) {
        fs::create_directories(root);
        std::vector<std::string> args = {
            bin + "/hxrterm", "serve",       "tcp:127.0.0.1:" + std::to_string(port),
            "--root",         root.string(), "--name",
            "BENCH"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        testsupport::WaitListening(port, std::chrono::seconds(3));
    }
    ~Terminal() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
    int port;
};

HXCOMM_HTInfo SocketPort(int port) {
    HXCOMM_HTInfo ht{};
    ht.cradle_type = HXCOMM_CRADLE_SOCK;
    ht.port_no = static_cast<uint16_t>(port);
    std::strcpy(ht.ip_address, "127.0.0.1");
    return ht;
}

HXCOMM_Param Folders(const fs::path& send, const fs::path& recv) {
    HXCOMM_Param p{};
    std::snprintf(p.send_folder, sizeof p.send_folder, "%s", send.c_str());
    std::snprintf(p.recv_folder, sizeof p.recv_folder, "%s", recv.c_str());
    return p;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Renames a file back and forth, timing each request.
template <typename Rename>
std::vector<double> TimeRenames(int n, Rename rename) {
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        const auto start = Clock::now();
        const HXCOMM_RESULT r = i % 2 ? rename("\\b.txt", "\\a.txt") : rename("\\a.txt", "\\b.txt");
        times.push_back(Ms(start));
        if (r != HXCOMM_OK) {
            std::printf("  rename %d failed: %d\n", i, r);
            break;
        }
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    const int renames = argc > 1 ? std::atoi(argv[1]) : 200;
    const int agents = argc > 2 ? std::atoi(argv[2]) : 32;
    const std::string bin = plat::proc::SelfExeDir();
    char pattern[] = "/tmp/hxr-agent-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path base = pattern;
    ::setenv("HXR_IPC_NS", ("bench" + std::to_string(::getpid())).c_str(), 1);

    {
        const fs::path root = base / "term";
        fs::create_directories(root);
        std::ofstream(root / "a.txt") << "x";
        Terminal term(bin, root, testsupport::FreePort());

        // In-process: the session runs in this process.
        ML_FastLan ml("127.0.0.1", static_cast<uint16_t>(term.port));
        CommClient client(&ml, nullptr);
        ReqConnect connect;
        connect.SetVersion(CommTerm::kVersion512);
        std::vector<double> local;
        if (connect.Request(client, 10) == HXCOMM_OK) {
            local = TimeRenames(renames, [&](const char* from, const char* to) {
                ReqRenameFile mv;
                mv.SetOldPath(from);
                mv.SetNewPath(to);
                return mv.Request(client, 10);
            });
            ReqDisconnect bye;
            bye.Request(client, 10);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

        // Through the proxy and an agent process.
        HXCOMM_HTInfo ht = SocketPort(term.port);
        HXCOMM_Param param = Folders(base, base);
        std::vector<double> proxied;
        {
            CommProxy proxy(&ht, &param, nullptr);
            const auto start = Clock::now();
            const HXCOMM_RESULT c = proxy.Connect(10);
            const double connect_ms = Ms(start);
            if (c == HXCOMM_OK) {
                proxied = TimeRenames(renames, [&](const char* from, const char* to) {
                    return proxy.RenameFile(from, to, 10);
                });
                proxy.Disconnect(10);
            } else {
                std::printf("proxy connect failed: %d\n", c);
            }
            std::printf("connect through a new agent process: %.1f ms (goal: at most 50 ms)\n",
                        connect_ms);
        }
        std::printf(
            "rename, median of %d: in-process %.3f ms, through proxy and agent %.3f ms "
            "(%.2f x; goal: at most %.3f ms, twice in-process + 1 ms)\n",
            renames, Median(local), Median(proxied),
            Median(local) > 0 ? Median(proxied) / Median(local) : 0.0, 2 * Median(local) + 1);
    }

    // Many agents at once.
    std::vector<std::unique_ptr<Terminal>> terms;
    std::vector<std::string> data(static_cast<size_t>(agents));
    for (int i = 0; i < agents; ++i) {
        const fs::path dir = base / ("t" + std::to_string(i));
        fs::create_directories(dir / "pc");
        std::mt19937 gen(static_cast<unsigned>(i + 1));
        data[i].resize(4 << 20);
        for (auto& ch : data[i]) ch = static_cast<char>(gen());
        std::ofstream(dir / "pc" / "f.bin", std::ios::binary) << data[i];
        terms.push_back(std::make_unique<Terminal>(bin, dir / "root", testsupport::FreePort()));
    }
    std::atomic<int> intact{0};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int i = 0; i < agents; ++i) {
        threads.emplace_back([&, i] {
            const fs::path dir = base / ("t" + std::to_string(i));
            HXCOMM_HTInfo ht = SocketPort(terms[i]->port);
            HXCOMM_Param param = Folders(dir / "pc", dir / "pc");
            CommProxy proxy(&ht, &param, nullptr);
            if (proxy.Connect(30) != HXCOMM_OK) return;
            bool ok =
                proxy.PutFile((dir / "pc" / "f.bin").c_str(), "\\f.bin", 50, 1, 1) == HXCOMM_OK &&
                proxy.GetFile("\\f.bin", "back.bin", 50) == HXCOMM_OK;
            proxy.Disconnect(10);
            std::ifstream a(dir / "root" / "f.bin", std::ios::binary);
            std::ifstream b(dir / "pc" / "back.bin", std::ios::binary);
            const std::string got_a{std::istreambuf_iterator<char>(a), {}};
            const std::string got_b{std::istreambuf_iterator<char>(b), {}};
            if (ok && got_a == data[i] && got_b == data[i]) ++intact;
        });
    }
    for (auto& t : threads) t.join();
    std::printf("%d agents, each a 4 MiB put and get: %d intact in %.1f s\n", agents, intact.load(),
                Ms(start) / 1000);
    terms.clear();
    fs::remove_all(base);
    return intact.load() == agents ? 0 : 1;
}
