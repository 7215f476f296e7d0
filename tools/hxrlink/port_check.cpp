#include "tools/hxrlink/port_check.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/proc_paths.h"

namespace hxlink {

namespace {

constexpr auto kFirstProbe = std::chrono::milliseconds(300);
constexpr auto kProbeEvery = std::chrono::seconds(1);
constexpr auto kSayAgainEvery = std::chrono::seconds(5);
constexpr int kProbeWaitMs = 200;

// A connection of our own: true when the peer refused it.
bool Refused(const std::string& host, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host.c_str(), &a.sin_addr);
    int error = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            error = ::poll(&p, 1, kProbeWaitMs) == 1 ? 0 : ETIMEDOUT;
            socklen_t len = sizeof error;
            if (error == 0) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
        }
    }
    ::close(fd);
    return error == ECONNREFUSED;
}

}  // namespace

std::string SerialDevice(const hxtools::PortChoice& choice) {
    if (!choice.device.empty()) return choice.device;
    HXCOMM_HTInfo info{};
    if (!hxtools::PortRecord(choice.port_name, &info)) return {};
    if (choice.port_name.rfind("_HXCOM", 0) != 0 && choice.port_name.rfind("_HXUSB", 0) != 0) {
        return {};
    }
    const char* dir = std::getenv("HXR_PORT_DIR");
    return std::string(dir && *dir ? dir : "/dev/hxr") + "/COM" + std::to_string(info.port_no);
}

std::string SerialProblem(const hxtools::PortChoice& choice) {
    const std::string device = SerialDevice(choice);
    if (device.empty()) return {};
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int error = errno;
    if (error == ENOENT) return "no such serial device " + device;
    if (error == EACCES)
        return "permission denied on " + device + " (is the user in group dialout?)";
    if (error == EBUSY) return device + " is busy";
    return device + ": " + std::strerror(error);
}

std::string AgentProblem(bool listener) {
    // Searched as the C interface's engine searches them: libHxrLinkApi lies beside it.
    const char* name = listener ? HXR_LISTENER_PROGRAM : HXR_CLIENT_AGENT_PROGRAM;
    const auto dirs = plat::proc::ProgramSearchDirs(
        reinterpret_cast<const void*>(&hxcommGetVersion), HXR_AGENTS_FROM_LIBDIR);
    if (!plat::proc::FindProgramIn(name, dirs).empty()) return {};
    return std::string("the agent program ") + name + " was not found";
}

ConnectWatch::ConnectWatch(const hxtools::PortChoice& choice, const hxtools::ToolOptions& options)
    : options_(options), choice_(choice) {
    HXCOMM_HTInfo info{};
    if (choice.port_name.rfind("_HXSOCK", 0) == 0 && choice.port_name.rfind("_HXSOCKSV", 0) != 0 &&
        hxtools::PortRecord(choice.port_name, &info)) {
        host_ = info.ip_address;
        port_ = info.port_no;
    }
}

void ConnectWatch::Poll() {
    if (port_ == 0) return;
    const auto now = Clock::now();
    if (now - start_ < kFirstProbe || now - probed_ < kProbeEvery) return;
    probed_ = now;
    refused_ = Refused(host_, port_);
    if (!refused_ || options_.quiet) return;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (said_once_ && (!terminal || now - said_ < kSayAgainEvery)) return;
    said_once_ = true;
    said_ = now;
    const auto left = std::chrono::seconds(options_.timeout) -
                      std::chrono::duration_cast<std::chrono::seconds>(now - start_);
    std::fprintf(stderr, "hxrlink: waiting for %s:%d (connection refused), giving up in %lld s\n",
                 host_.c_str(), port_, static_cast<long long>(left.count() > 0 ? left.count() : 0));
    std::fflush(stderr);
}

std::string ConnectWatch::Why(HXCOMM_RESULT r) const {
    if (r == HXCOMM_INUSE) return "the port is busy (another link uses it)";
    if (port_ != 0 && (r == HXCOMM_NOTFOUND || r == HXCOMM_TIMEOUT || r == HXCOMM_NETDOWN)) {
        if (refused_ || Refused(host_, port_)) {
            return "nothing listening at " + host_ + ":" + std::to_string(port_) +
                   " (connection refused)";
        }
        if (r == HXCOMM_TIMEOUT) return "no answer in " + std::to_string(options_.timeout) + " s";
    }
    if (r == HXCOMM_NOTFOUND || r == HXCOMM_NETDOWN || r == HXCOMM_NOTINITIALISED) {
        if (std::string serial = SerialProblem(choice_); !serial.empty()) return serial;
    }
    if (r == HXCOMM_NOTINITIALISED || r == HXCOMM_OTHER) {
        if (std::string agent = AgentProblem(false); !agent.empty()) return agent;
    }
    return {};
}

}  // namespace hxlink
