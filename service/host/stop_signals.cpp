#include "service/host/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace hxr::service {
namespace {

// The two ends of the pipe the handler writes into (one process, one service).
int g_read_end = -1;
int g_write_end = -1;

void OnStop(int) {
    const int saved = errno;
    const char byte = 's';
    (void)!write(g_write_end, &byte, 1);
    errno = saved;
}

void OnIgnored(int) {}

int Catch(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    return sigaction(sig, &sa, nullptr) == 0 ? 0 : errno;
}

}  // namespace

StopSignals::~StopSignals() {
    // The handlers stay (the process is ending); they must not write into a closed descriptor.
    for (int sig : {SIGTERM, SIGINT}) Catch(sig, OnIgnored);
    if (g_read_end >= 0) close(g_read_end);
    if (g_write_end >= 0) close(g_write_end);
    g_read_end = g_write_end = -1;
}

int StopSignals::Install() {
    if (g_read_end < 0) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return errno;
        g_read_end = fds[0];
        g_write_end = fds[1];
    }
    for (int sig : {SIGTERM, SIGINT}) {
        if (int err = Catch(sig, OnStop)) return err;
    }
    for (int sig : {SIGHUP, SIGUSR1, SIGUSR2}) {
        if (int err = Catch(sig, OnIgnored)) return err;
    }
    // Whatever the starter blocked, these must reach the service (and its child starts clean).
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2}) sigaddset(&set, sig);
    return pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int StopSignals::Fd() const {
    return g_read_end;
}

bool StopSignals::Take() {
    bool asked = false;
    char buf[64];
    while (read(g_read_end, buf, sizeof(buf)) > 0) asked = true;
    return asked;
}

}  // namespace hxr::service
