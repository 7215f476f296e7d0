// Files over loopback TCP through the whole stack (session, data blocks, LAN transport), in both
// protocol versions and both directions, next to baselines measured in the same run: zlib alone
// over the same pieces with the same flushes (the sender's share of a 512 transfer), the
// run-length coder alone (the sender's share of a 256 transfer) and plain TCP copies. Then the
// peak memory of a 1 GiB transfer against a 1 MiB one, each pair in fresh processes. Goals
// (reported): protocol 512 on random data at least 4 x zlib alone (goal base 0.25 x or less);
// on text the sender's output within 2 % of zlib level 6 and its time within 1.15 x zlib alone.
//
//   tcp_transfer_bench [MiB]          (default 64)
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_client.h"
#include "bench/bench_data.h"
#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/messages.h"
#include "linkengine/session/run_length.h"
#include "linkengine/transport/ml_lan.h"

// Measures how fast files move through the session and transport code, and how much memory that
// takes. One program plays three roles, chosen by its arguments: the benchmark starts itself again
// as the terminal and, for the memory runs, also as the PC. In the speed part the PC side runs
// inside the benchmark process against one long-lived terminal process, after the baselines have
// been timed on the same bytes. In the memory part both sides are new processes that leave their
// result and peak memory in small report files. A terminal must be listening before a client
// starts, and reports are read only after their writers have exited.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The LAN transport's largest packet: the size of every data block and of every deflate piece.
constexpr long kPacket = 2048;
constexpr uint32_t kTimeout = 30;

// The steady clock cannot be set back or forward, so a change of the system time does not disturb
// a measurement.
double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Counts decimal megabytes although the sizes are given in MiB: 64 MiB is 67108864 bytes, so 0.5 s
// gives 134.2 MB/s. A time of zero gives 0 instead of a division by zero.
double MBps(size_t bytes, double seconds) {
    return seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0;
}

std::vector<unsigned char> RandomData(size_t n) {
    std::vector<unsigned char> v(n);
    // The fixed seed yields the same bytes on every run, so results can be compared between runs.
    std::mt19937_64 gen(12345);
    // Fills whole 8-byte words only; a tail of n % 8 bytes keeps the zeros of the vector. Sizes in
    // whole MiB have no such tail.
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint64_t x = gen();
        std::memcpy(&v[i], &x, 8);
    }
    return v;
}

std::vector<unsigned char> TextData(size_t n) {
    const std::string s = ScanRecordText(n);
    return std::vector<unsigned char>(s.begin(), s.end());
}

void WriteFile(const fs::path& p, const std::vector<unsigned char>& data) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a transfer opens the file.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
}

bool SameFile(const fs::path& p, const std::vector<unsigned char>& data) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read. A file that
    // cannot be opened reads as empty and matches only empty data.
    std::vector<unsigned char> got((std::istreambuf_iterator<char>(in)), {});
    return got == data;
}

// zlib as the deflate blocks run it: default level, pieces of one packet, a sync flush after
// each into blocks of one packet's payload room, and the finish.
double ZlibAlone(const std::vector<unsigned char>& data, size_t* deflated) {
    const auto start = Clock::now();
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    unsigned char out[kPacket];
    const long room = kPacket - kBlockHeaderSize;
    size_t produced = 0;
    // Repeats the call while the output buffer comes back full, since zlib may then hold more
    // output for the same flush. Each round overwrites the buffer; only the byte count is kept.
    auto run = [&](int flush) {
        do {
            z.next_out = out;
            z.avail_out = static_cast<uInt>(room);
            deflate(&z, flush);
            produced += static_cast<size_t>(room - z.avail_out);
        } while (z.avail_out == 0);
    };
    for (size_t at = 0; at < data.size(); at += kPacket) {
        // Without ZLIB_CONST zlib declares its input pointer as non-const, but deflate only reads
        // through it.
        z.next_in = const_cast<unsigned char*>(data.data() + at);
        z.avail_in = static_cast<uInt>(std::min<size_t>(kPacket, data.size() - at));
        run(Z_SYNC_FLUSH);
    }
    run(Z_FINISH);
    deflateEnd(&z);
    // Taken before the printing below, so console output is not part of the time.
    const double s = Seconds(start);
    *deflated = produced;
    std::printf("    (deflated to %.1f%%)\n",
                100.0 * static_cast<double>(produced) / static_cast<double>(data.size()));
    return s;
}

// Feeds a byte vector to the encoders through the interface they read files with, which leaves
// disk access out of the baselines. It keeps a reference, so the vector must outlive it. Each read
// continues where the last one stopped and returns 0 at the end; writing is refused with -1.
class MemSource : public DataIterator {
  public:
    explicit MemSource(const std::vector<unsigned char>& d) : d_(d) {}
    long Read(void* buf, long len) override {
        const size_t n = std::min(static_cast<size_t>(len), d_.size() - at_);
        std::memcpy(buf, d_.data() + at_, n);
        at_ += n;
        return static_cast<long>(n);
    }
    long Write(const void*, long) override { return -1; }

  private:
    const std::vector<unsigned char>& d_;
    size_t at_ = 0;
};

// The run-length coder filling blocks of one packet, as the plain blocks do.
double RunLengthAlone(const std::vector<unsigned char>& data) {
    const auto start = Clock::now();
    MemSource source(data);
    RunLengthEncoder encoder;
    encoder.Reset();
    RunLengthData chunk;
    unsigned char block[kPacket];
    long length = 0;
    size_t produced = 0;
    for (;;) {
        const long consumed = encoder.Next(source, chunk);
        // Zero or less ends the loop, so the end of the data and a failure of the coder both stop
        // here.
        if (consumed <= 0) break;
        // length counts payload without the block header. Past this mark the block is taken as
        // full: its bytes are added to the total and the next chunk starts again at the front of
        // the same buffer.
        if (length > kPacket - TransData::kMinCapacity) {
            produced += static_cast<size_t>(length);
            length = 0;
        }
        length +=
            chunk.Serialize(block + kBlockHeaderSize + length, kPacket - kBlockHeaderSize - length);
    }
    // The last block is usually only partly filled and never passes the mark in the loop, so it is
    // added here.
    produced += static_cast<size_t>(length);
    const double s = Seconds(start);
    std::printf("    (coded to %.1f%%)\n",
                100.0 * static_cast<double>(produced) / static_cast<double>(data.size()));
    return s;
}

// The deflate blocks' own sender alone, filling blocks of one packet as a transfer does; the
// time and the bytes of all payloads.
double DeflateSenderAlone(const std::vector<unsigned char>& data, size_t* produced) {
    const auto start = Clock::now();
    MemSource source(data);
    TransDeflateData block;
    block.Clear();
    block.Prepare(0, static_cast<uint16_t>(kPacket));
    // The source is attached once and keeps its position, so each Serialize call goes on where the
    // previous block stopped.
    block.Attach(&source);
    uint64_t remaining = data.size();
    unsigned char buf[kPacket];
    *produced = 0;
    while (block.HasMore(remaining)) {
        const long n = block.Serialize(buf, kPacket);
        if (n <= 0) break;
        *produced += static_cast<size_t>(n - kBlockHeaderSize);
        // GetCount gives the source bytes the block covers, not its packed size. Taking the
        // smaller value keeps the unsigned counter from wrapping: with 3000 left and a count of
        // 4000 it goes to 0.
        remaining -= std::min<uint64_t>(block.GetCount(), remaining);
    }
    return Seconds(start);
}

// A plain copy of the bytes through a loopback TCP connection, written `piece` bytes at a time.
double TcpCopy(const std::vector<unsigned char>& data, size_t piece) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one; getsockname then writes the chosen port back
    // into this address, which the connect below uses.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
    // The clock starts once the listener is ready, so the time covers the reader's start, the
    // connection and the copy.
    const auto start = Clock::now();
    std::thread reader([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::vector<char> buf(65536);
        while (::recv(fd, buf.data(), buf.size(), 0) > 0) {
        }
        ::close(fd);
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    // Turns off Nagle's algorithm, so a small send does not wait for the acknowledgement of
    // earlier data.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, 1 /* TCP_NODELAY */, &one, sizeof one);
    // The last piece may be short: 64 MiB in pieces of 2056 bytes makes 32640 full ones and one of
    // 1024.
    for (size_t off = 0; off < data.size(); off += piece) {
        const size_t n = std::min(piece, data.size() - off);
        // send may accept only part of a piece, so the rest is offered again from where it
        // stopped.
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::send(fd, data.data() + off + done, n - done, MSG_NOSIGNAL);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
    }
    ::shutdown(fd, SHUT_WR);
    // The shutdown above makes the reader's recv return 0 after the last byte. Waiting for the
    // reader makes the time include receipt of all that was sent, not just handing it to the
    // kernel.
    reader.join();
    ::close(fd);
    ::close(listener);
    return Seconds(start);
}

// Lets the kernel choose a port by binding to port 0. The socket never listens or connects, so
// closing it leaves the number for the terminal process started next.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
    ::close(fd);
    return ntohs(at.sin_port);
}

// The high-water mark of this process's resident memory (ru_maxrss would carry the spawning
// parent's over the exec).
long HighWaterKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 tests only the start of the line. atol skips the blanks after the
        // label and stops before the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The peak is read at the moment of writing, so this must come after the work to be measured.
// ReadReport expects the same two numbers in the same order.
void WriteReport(const char* path, int result) {
    std::ofstream(path) << result << " " << HighWaterKiB() << "\n";
}

// --serve PORT DIR [REPORT]: a terminal serving DIR, session after session until killed; with
// REPORT, one session, then its result and peak memory go into that file.
int Serve(int port, const char* dir, const char* report) {
    ML_FastLanSv ml("127.0.0.1", port);
    CommServer server(&ml, nullptr);
    server.NotifyDefaultPath(dir, dir);
    for (;;) {
        HXCOMM_RESULT r = server.Listen(kTimeout);
        // Accept runs only after Listen succeeds; otherwise r keeps Listen's failure for the
        // report.
        if (r == HXCOMM_OK) r = server.Accept(kTimeout);
        // Returns after one round even when it failed, so a parent waiting for this process does
        // not wait for another session.
        if (report) {
            WriteReport(report, r);
            return 0;
        }
    }
}

// Runs this same executable with new arguments. The parameter owns the strings that argv points
// into, which must live until posix_spawn returns; the list has to end with a null pointer. The
// first argument is only the program name, as main looks for the mode in the second.
pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    return pid;
}

// The PC: one session per run, over its own TCP link.
class Client {
  public:
    Client(int port, uint16_t version, const fs::path& dir)
        : ml_("127.0.0.1", static_cast<uint16_t>(port)), session_(ml_, version, dir) {}
    bool ok() const { return session_.ok(); }
    uint16_t version() const { return session_.version(); }
    HXCOMM_RESULT Put(const std::string& local, const std::string& remote) {
        return session_.Put(local, remote);
    }
    HXCOMM_RESULT Get(const std::string& remote, const std::string& local) {
        return session_.Get(remote, local);
    }

  private:
    // Must stay declared before session_: members are built in this order and destroyed in
    // reverse, so the link exists for the session's whole life.
    ML_FastLan ml_;
    bench::PcSession session_;
};

// --client PORT DIR VERSION REPORT: put and get DIR/local/f.bin once; the first failure (or
// HXCOMM_OK) and the peak memory go into REPORT.
int ClientRun(int port, const char* dir, uint16_t version, const char* report) {
    // Stays the result when the session cannot be opened, since neither transfer is then tried.
    HXCOMM_RESULT r = HXCOMM_NOTCONNECT;
    {
        // The inner scope destroys the client before the report is written, so memory used while
        // closing counts towards the peak too.
        Client c(port, version, fs::path(dir) / "local");
        if (c.ok()) {
            r = c.Put("f.bin", "\\up.bin");
            if (r == HXCOMM_OK) r = c.Get("\\up.bin", "back.bin");
        }
    }
    WriteReport(report, r);
    return 0;
}

// The -1 values remain when a report is missing or empty, because reading from such a stream
// changes nothing.
struct Report {
    int result = -1;
    long kib = -1;
};

Report ReadReport(const fs::path& p) {
    Report r;
    std::ifstream(p) >> r.result >> r.kib;
    return r;
}

void WaitListening(int port) {
    char wanted[8];
    // The kernel's table shows ports as four upper-case hex digits: 8080 is searched for as
    // \":1F90\".
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    // Tries up to 1000 times with 5 ms pauses, about 5 s, and then returns whether or not the port
    // was found.
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in("/proc/net/tcp");
        std::string line;
        while (std::getline(in, line)) {
            // 0A is the table's code for the listening state, so a mere connection on that port
            // does not end the wait.
            if (line.find(wanted) != std::string::npos && line.find(" 0A ") != std::string::npos) {
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Peak memory of a put and a get of `bytes` (text-like data) on both sides.
void PeakMemory(const fs::path& base, size_t bytes, const char* label, const char* version) {
    const fs::path dir = base / label;
    fs::create_directories(dir / "local");
    fs::create_directories(dir / "term");
    {
        std::ofstream out(dir / "local" / "f.bin", std::ios::binary);
        // The text is made once, at most 8 MiB of it, and written repeatedly: 1 GiB takes 128
        // copies, while 1 MiB is a single piece.
        const std::vector<unsigned char> piece = TextData(std::min<size_t>(bytes, 8u << 20));
        for (size_t done = 0; done < bytes; done += piece.size()) {
            out.write(reinterpret_cast<const char*>(piece.data()),
                      static_cast<std::streamsize>(std::min(piece.size(), bytes - done)));
        }
    }
    const int port = FreePort();
    const fs::path server_report = dir / "server.txt";
    const fs::path client_report = dir / "client.txt";
    // The report argument makes this terminal end after one session, which the wait for it below
    // relies on.
    const pid_t server = Spawn({"bench", "--serve", std::to_string(port), (dir / "term").string(),
                                server_report.string()});
    WaitListening(port);
    const auto start = Clock::now();
    const pid_t client = Spawn(
        {"bench", "--client", std::to_string(port), dir.string(), version, client_report.string()});
    ::waitpid(client, nullptr, 0);
    // Includes starting the client process and connecting, but not the terminal's exit, which is
    // awaited afterwards.
    const double s = Seconds(start);
    ::waitpid(server, nullptr, 0);
    const Report c = ReadReport(client_report);
    const Report t = ReadReport(server_report);
    std::printf("  protocol %s %-5s put+get %7.2f s  peak RSS PC %6ld KiB  terminal %6ld KiB  %s\n",
                version, label, s, c.kib, t.kib,
                c.result == HXCOMM_OK && t.result == HXCOMM_OK ? "ok" : "FAILED");
    if (c.result != HXCOMM_OK || t.result != HXCOMM_OK) {
        std::printf("    results: PC %d, terminal %d\n", c.result, t.result);
    }
    // The next protocol version uses the same label, so its folder must not hold old files or
    // reports.
    fs::remove_all(dir);
}

}  // namespace

// Chooses the role from the argument count and the first argument; anything else runs the
// benchmark. SIGPIPE is ignored in every role, so writing to a closed connection returns an error
// instead of ending the process.
int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--serve") == 0) {
        return Serve(std::atoi(argv[2]), argv[3], argc == 5 ? argv[4] : nullptr);
    }
    if (argc == 6 && std::strcmp(argv[1], "--client") == 0) {
        const uint16_t version =
            std::strcmp(argv[4], "256") == 0 ? CommTerm::kVersion256 : CommTerm::kVersion512;
        return ClientRun(std::atoi(argv[2]), argv[3], version, argv[5]);
    }
    const size_t mib = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 64;
    const size_t bytes = (mib ? mib : 64) << 20;

    // mkdtemp replaces the X characters in place, so this must be a writable array, and the path
    // is valid only after the call.
    char pattern[] = "/tmp/hxr-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path base = pattern;
    const fs::path local = base / "local";
    const fs::path term = base / "term";
    fs::create_directories(local);
    fs::create_directories(term);

    const int port = FreePort();
    // Started without a report file, so this terminal serves every session of the speed part and
    // runs until it is killed below.
    const pid_t server = Spawn({"bench", "--serve", std::to_string(port), term.string()});
    WaitListening(port);

    struct Kind {
        const char* name;
        std::vector<unsigned char> data;
    };
    std::vector<Kind> kinds;
    kinds.push_back({"random", RandomData(bytes)});
    kinds.push_back({"text", TextData(bytes)});

    std::printf("%zu MiB each way over loopback TCP, %ld-byte packets\n", mib, kPacket);
    for (const Kind& k : kinds) {
        WriteFile(local / (std::string(k.name) + ".bin"), k.data);
        std::printf("\n%s data\n", k.name);
        size_t zlib_size = 0;
        size_t sender_size = 0;
        const double zlib = ZlibAlone(k.data, &zlib_size);
        const double sender = DeflateSenderAlone(k.data, &sender_size);
        const double rle = RunLengthAlone(k.data);
        const double tcp_packets = TcpCopy(k.data, kPacket + 8);
        const double tcp_large = TcpCopy(k.data, 1 << 16);
        std::printf("  baseline zlib alone            %8.1f MB/s  %6.3f s\n", MBps(bytes, zlib),
                    zlib);
        std::printf("  baseline run-length alone      %8.1f MB/s  %6.3f s\n", MBps(bytes, rle),
                    rle);
        std::printf(
            "  deflate blocks' sender alone   %8.1f MB/s  %6.3f s  (%.2f x zlib's time, size "
            "%.3f x zlib level 6's)\n",
            MBps(bytes, sender), sender, sender / zlib,
            zlib_size ? static_cast<double>(sender_size) / static_cast<double>(zlib_size) : 0);
        std::printf("  baseline TCP copy, 2056 B sends %7.1f MB/s  %6.3f s\n",
                    MBps(bytes, tcp_packets), tcp_packets);
        std::printf("  baseline TCP copy, 64 KiB sends %7.1f MB/s  %6.3f s\n",
                    MBps(bytes, tcp_large), tcp_large);
        for (uint16_t version : {CommTerm::kVersion512, CommTerm::kVersion256}) {
            // Lives for one pass of the loop, so each protocol version gets a connection of its
            // own.
            Client c(port, version, local);
            if (!c.ok()) {
                std::printf("  connect failed\n");
                continue;
            }
            const std::string file = std::string(k.name) + ".bin";
            auto start = Clock::now();
            const HXCOMM_RESULT put = c.Put(file, "\\" + file);
            const double put_s = Seconds(start);
            start = Clock::now();
            const HXCOMM_RESULT get = c.Get("\\" + file, "back.bin");
            const double get_s = Seconds(start);
            // Checks the terminal's copy and the one fetched back, after both timers have stopped.
            // Both output lines use this one answer, so a bad copy on either side marks put and
            // get alike.
            const bool same = SameFile(term / file, k.data) && SameFile(local / "back.bin", k.data);
            // The 256 base is the slower of coding and sending: 0.10 s and 0.30 s give 0.30 s, so
            // a put of 0.45 s prints 1.50. Below 1 means faster than the base.
            const double goal =
                version == CommTerm::kVersion512 ? zlib : std::max(rle, tcp_packets);
            std::printf("  protocol %d put %8.1f MB/s  %6.3f s  (%.2f x goal base)  %s\n", version,
                        MBps(bytes, put_s), put_s, put_s / goal,
                        put == HXCOMM_OK && same ? "ok" : "FAILED");
            std::printf("  protocol %d get %8.1f MB/s  %6.3f s  (%.2f x goal base)  %s\n", version,
                        MBps(bytes, get_s), get_s, get_s / goal,
                        get == HXCOMM_OK && same ? "ok" : "FAILED");
        }
        fs::remove(term / (std::string(k.name) + ".bin"));
    }
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    // The speed data is no longer needed, so it is released before the memory runs start.
    kinds.clear();
    fs::remove_all(base);

    std::printf("\npeak memory, text data, put then get (fresh processes)\n");
    fs::create_directories(base);
    // Each version runs with both sizes, so the paired lines show whether memory use grows with
    // the file.
    for (const char* version : {"256", "512"}) {
        PeakMemory(base, 1u << 20, "1MiB", version);
        PeakMemory(base, size_t{1} << 30, "1GiB", version);
    }
    fs::remove_all(base);
    return 0;
}
