// hxrptypair [--pace BYTES_PER_SECOND] [--link DIR]
// Makes two raw pseudo-terminals and carries what is written to one to the other, like a null-
// modem cable, until SIGINT or SIGTERM. With --link, DIR (made when missing) becomes a port
// folder: DIR/COM1 and DIR/COM2 link the two ends, so HXR_PORT_DIR=DIR gives com:1 and com:2.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/pty_relay.h"

namespace fs = std::filesystem;

namespace {

constexpr char kUsage[] =
    "Usage: hxrptypair [--pace BYTES_PER_SECOND] [--link DIR]\n"
    "Two pseudo-terminals joined like a serial cable until SIGINT or SIGTERM; prints their\n"
    "device paths. --link DIR makes DIR/COM1 and DIR/COM2 link them (HXR_PORT_DIR=DIR).\n"
    "--pace limits each direction to that many bytes a second (a slow line).\n";

int Usage(const char* error) {
    std::fprintf(stderr, "hxrptypair: %s\n%s", error, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int pace = 0;
    std::string link_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if ((a == "--pace" || a == "--link") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (a == "--link") {
                link_dir = value;
                continue;
            }
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || n < 0 || n > 100000000)
                return Usage("--pace takes a number of bytes a second");
            pace = static_cast<int>(n);
            continue;
        }
        return Usage(("unknown argument " + a).c_str());
    }
    // The signals are taken below, in this thread, once the relay runs.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    sio_test::RawPty one;
    sio_test::RawPty two;
    if (!one.ok() || !two.ok()) {
        std::fprintf(stderr, "hxrptypair: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::error_code ec;
    if (!link_dir.empty()) {
        fs::create_directories(link_dir, ec);
        for (const auto& [name, pty] : {std::pair{"COM1", &one}, std::pair{"COM2", &two}}) {
            const fs::path at = fs::path(link_dir) / name;
            fs::remove(at, ec);
            fs::create_symlink(pty->slave(), at, ec);
            if (ec) {
                std::fprintf(stderr, "hxrptypair: %s: %s\n", at.c_str(), ec.message().c_str());
                return 1;
            }
        }
    }
    sio_test::PtyRelay relay(one, two);
    relay.SetPace(pace);
    relay.Start();
    std::printf("%s\n%s\n", one.slave().c_str(), two.slave().c_str());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stop, &sig);
    relay.Stop();
    if (!link_dir.empty()) {
        fs::remove(fs::path(link_dir) / "COM1", ec);
        fs::remove(fs::path(link_dir) / "COM2", ec);
    }
    return 0;
}
