// Files over the serial link at the pace of a real line: a PC side and a terminal side (whole
// sessions on ML_Sio) in one process, on two pseudo-terminals joined by a relay that carries
// 11520 bytes a second each way, as a 115200 bit/s 8N1 line does. For random and text-like
// files in both protocol versions it reports the payload rate of a put and a get, its share of
// the line rate and the wire bytes per payload byte; then the same with 1 % of the frames of
// each direction corrupted; then random files with bit errors on single bytes of the line
// (each byte of each direction damaged with a fixed chance), which costs far more frames than
// the 1 % mode does. Goals (reported, not asserted): random data at 0.90 of the line rate or
// better; with 1 % corrupted frames 0.75 or better; at 1e-4 damaged bytes 0.55 or better; at
// 1e-3 as many of the 8 transfers complete as can, and every file that arrives is intact.
//
//   serial_transfer_bench [KiB] [runs]   (default 256 and clean,frames,1e-4,1e-3)
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_client.h"
#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_sio.h"
#include "tests/support/pty_relay.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLineBytesPerSecond = 11520;
constexpr uint32_t kTimeout = 30;
constexpr int kPcCom = 1;
constexpr int kTermCom = 2;

std::string RandomData(size_t n) {
    std::mt19937_64 gen(12345);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// Lines as a terminal's scanning records look: time, location, code, quantity, status.
std::string TextData(size_t n) {
    static const char* kStatus[] = {"OK", "OK", "OK", "SHORT", "DAMAGED", "RECOUNT"};
    std::mt19937 engine(777);
    auto gen = [&engine] { return static_cast<unsigned>(engine()); };
    std::string s;
    char line[128];
    while (s.size() < n) {
        std::snprintf(line, sizeof line, "2026-%02u-%02u %02u:%02u:%02u,LOC-%03u,49%011u,%u,%s\r\n",
                      gen() % 12 + 1, gen() % 28 + 1, gen() % 24, gen() % 60, gen() % 60,
                      gen() % 200, gen() % 1000000000u, gen() % 50, kStatus[gen() % 6]);
        s += line;
    }
    s.resize(n);
    return s;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The terminal: serves `dir` on its own thread, session after session, until stopped.
class Terminal {
  public:
    explicit Terminal(const fs::path& dir) : ml_(kTermCom, HXCOMM_CRADLE_COM), dir_(dir.string()) {
        // A terminal does only what the protocol requires: it waits for the sender's enquiry.
        ml_.link_state().SetQuickRecovery(false);
        server_.SetML(&ml_, nullptr);
        server_.NotifyDefaultPath(dir_.c_str(), dir_.c_str());
        thread_ = std::thread([this] {
            while (!stop_) {
                HXCOMM_RESULT r = server_.Listen(1);
                if (r == HXCOMM_OK) server_.Accept(kTimeout);
            }
        });
    }
    ~Terminal() {
        stop_ = true;
        thread_.join();
    }
    // True once the terminal waits for a call with its port open.
    bool Sniffing() { return ml_.link_state().state() == SioState::kOpening; }

  private:
    ML_Sio ml_;
    std::string dir_;
    CommServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Outcome {
    HXCOMM_RESULT result = HXCOMM_OTHER;
    double seconds = 0;
    long long wire = 0;     // bytes on the line, both directions
    long long forward = 0;  // bytes in the direction of the file
};

// The PC: one session per run, over its own serial link.
class Pc {
  public:
    Pc(uint16_t version, const fs::path& dir)
        : ml_(kPcCom, HXCOMM_CRADLE_COM), session_(ml_, version, dir) {}
    bool ok() const { return session_.ok(); }
    HXCOMM_RESULT Put(const std::string& local, const std::string& remote) {
        return session_.Put(local, remote);
    }
    HXCOMM_RESULT Get(const std::string& remote, const std::string& local) {
        return session_.Get(remote, local);
    }

  private:
    ML_Sio ml_;
    bench::PcSession session_;
};

template <typename F>
Outcome Measure(sio_test::PtyRelay& relay, int direction, F&& run) {
    const long long f0 = relay.bytes(direction);
    const long long b0 = relay.bytes(1 - direction);
    const auto start = Clock::now();
    Outcome o;
    o.result = run();
    o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    o.forward = relay.bytes(direction) - f0;
    o.wire = o.forward + relay.bytes(1 - direction) - b0;
    return o;
}

void Print(const char* what, size_t bytes, const Outcome& o, bool intact) {
    // A transfer that failed moved no file: no rate to speak of.
    const double rate =
        o.result == HXCOMM_OK && o.seconds > 0 ? static_cast<double>(bytes) / o.seconds : 0;
    std::printf(
        "    %-4s %8.0f B/s  %5.3f of the line  %6.2f s  wire/payload %5.3f (forward "
        "%5.3f)  %s\n",
        what, rate, rate / kLineBytesPerSecond, o.seconds,
        static_cast<double>(o.wire) / static_cast<double>(bytes),
        static_cast<double>(o.forward) / static_cast<double>(bytes),
        o.result == HXCOMM_OK && intact ? "intact" : "FAILED");
    if (o.result != HXCOMM_OK) std::printf("      result %d\n", o.result);
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    const size_t kib = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 256;
    const size_t bytes = (kib ? kib : 256) * 1024;
    const std::string wanted = argc > 2 ? argv[2] : "clean,frames,1e-4,1e-3";

    char pattern[] = "/tmp/hxr-serial-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path base = pattern;
    for (const char* sub : {"ports", "sys", "pc", "term"}) fs::create_directories(base / sub);
    sio_test::RawPty pc_pty;
    sio_test::RawPty term_pty;
    if (!pc_pty.ok() || !term_pty.ok()) return 1;
    fs::create_symlink(pc_pty.slave(), base / "ports" / ("COM" + std::to_string(kPcCom)));
    fs::create_symlink(term_pty.slave(), base / "ports" / ("COM" + std::to_string(kTermCom)));
    setenv("HXR_PORT_DIR", (base / "ports").c_str(), 1);
    setenv("HXR_SYSFS_ROOT", (base / "sys").c_str(), 1);  // no USB units: plain serial lines

    sio_test::PtyRelay relay(pc_pty, term_pty);
    relay.SetPace(kLineBytesPerSecond);
    relay.Start();
    Terminal terminal(base / "term");

    struct Kind {
        const char* name;
        std::string data;
    };
    const Kind kinds[] = {{"random", RandomData(bytes)}, {"text", TextData(bytes)}};
    struct Run {
        const char* key;
        double corruption;   // chance per frame
        double byte_errors;  // chance per byte
        int rounds;          // put and get of each kind and version this often
        bool text;           // the text file too
        const char* title;
    };
    const Run runs[] = {
        {"clean", 0.0, 0.0, 1, true, "clean line"},
        {"frames", 0.01, 0.0, 1, true, "1 % of the frames of each direction corrupted"},
        {"1e-4", 0.0, 1e-4, 1, false, "each byte of each direction damaged with chance 1e-4"},
        {"1e-3", 0.0, 1e-3, 2, false, "each byte of each direction damaged with chance 1e-3"},
    };

    std::printf("%zu KiB files over a paced pty pair: %d bytes/s each way (115200 bit/s 8N1)\n",
                kib, kLineBytesPerSecond);
    bool all_intact = true;
    uint32_t seed = 1;
    for (const Run& run : runs) {
        if (("," + wanted + ",").find(std::string(",") + run.key + ",") == std::string::npos) {
            continue;
        }
        std::printf("\n%s\n", run.title);
        int transfers = 0;
        int completed = 0;
        for (int round = 0; round < run.rounds; ++round)
            for (const Kind& k : kinds) {
                if (!run.text && std::string(k.name) == "text") continue;
                WriteFile(base / "pc" / (std::string(k.name) + ".bin"), k.data);
                for (const uint16_t version : {CommTerm::kVersion256, CommTerm::kVersion512}) {
                    for (int d = 0; d < 2; ++d) {
                        sio_test::FaultPlan plan;
                        plan.seed = seed++;
                        plan.frame_corruption = run.corruption;
                        plan.byte_corruption = run.byte_errors;
                        relay.SetPlan(d, plan);
                    }
                    const int faults0 = relay.faults(0) + relay.faults(1);
                    while (!terminal.Sniffing())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    std::printf("  %s, protocol %s\n", k.name,
                                version == CommTerm::kVersion256 ? "256" : "512");
                    Pc pc(version, base / "pc");
                    if (!pc.ok()) {
                        std::printf("    connect FAILED\n");
                        transfers += 2;
                        if (run.byte_errors == 0) all_intact = false;
                        continue;
                    }
                    const std::string remote = std::string("\\") + k.name + ".bin";
                    fs::remove(base / "term" / (std::string(k.name) + ".bin"));
                    const Outcome put = Measure(
                        relay, 0, [&] { return pc.Put(std::string(k.name) + ".bin", remote); });
                    const bool put_ok =
                        ReadFile(base / "term" / (std::string(k.name) + ".bin")) == k.data;
                    Print("put", bytes, put, put_ok);
                    fs::remove(base / "pc" / "back.bin");
                    const Outcome get =
                        Measure(relay, 1, [&] { return pc.Get(remote, "back.bin"); });
                    const bool get_ok = ReadFile(base / "pc" / "back.bin") == k.data;
                    Print("get", bytes, get, get_ok);
                    transfers += 2;
                    completed +=
                        (put_ok && put.result == HXCOMM_OK) + (get_ok && get.result == HXCOMM_OK);
                    // A transfer that fails must leave no file behind, never a damaged one.
                    const bool clean_failures =
                        (put.result == HXCOMM_OK ||
                         !fs::exists(base / "term" / (std::string(k.name) + ".bin"))) &&
                        (get.result == HXCOMM_OK || !fs::exists(base / "pc" / "back.bin"));
                    if (!clean_failures) std::printf("    a failed transfer LEFT A FILE\n");
                    if (run.byte_errors > 0) {
                        all_intact = all_intact && clean_failures &&
                                     (put.result != HXCOMM_OK || put_ok) &&
                                     (get.result != HXCOMM_OK || get_ok);
                    } else {
                        all_intact = all_intact && put_ok && get_ok && put.result == HXCOMM_OK &&
                                     get.result == HXCOMM_OK;
                    }
                    if (run.corruption > 0 || run.byte_errors > 0) {
                        std::printf("    %d frames corrupted\n",
                                    relay.faults(0) + relay.faults(1) - faults0);
                    }
                }
            }
        if (run.byte_errors > 0) {
            std::printf("  %d of %d transfers complete\n", completed, transfers);
        }
    }
    std::printf("\nfiles %s\n", all_intact ? "all intact" : "NOT all intact");
    relay.Stop();
    std::error_code ec;
    fs::remove_all(base, ec);
    return all_intact ? 0 : 1;
}
