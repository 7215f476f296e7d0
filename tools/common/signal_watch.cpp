#include "tools/common/signal_watch.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>

namespace hxtools {

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Sent by the destructor to the watcher thread alone: it ends the step at once.
int WakeSignal() {
    return SIGRTMIN + 3;
}

sigset_t WatchedSignals() {
    sigset_t set = StopSignals();
    sigaddset(&set, WakeSignal());
    return set;
}

}  // namespace

SignalWatch::SignalWatch() {
    // A peer that closes while we write must give an error, not end the program.
    ::signal(SIGPIPE, SIG_IGN);
    const sigset_t set = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    thread_ = std::thread([this] { Watch(); });
}

SignalWatch::~SignalWatch() {
    done_ = true;
    pthread_kill(thread_.native_handle(), WakeSignal());
    thread_.join();
}

void SignalWatch::OnSignal(std::function<void()> handler) {
    std::lock_guard<std::mutex> hold(lock_);
    handler_ = std::move(handler);
}

bool SignalWatch::ClearInterrupt() {
    if (terminated_) return false;
    fired_ = false;
    number_ = 0;
    // A SIGTERM taken meanwhile wins.
    if (terminated_) {
        number_ = SIGTERM;
        fired_ = true;
        return false;
    }
    return true;
}

void SignalWatch::Watch() {
    const sigset_t set = WatchedSignals();
    const timespec step{0, 100'000'000};
    while (!done_) {
        if (const int sig = sigtimedwait(&set, nullptr, &step); sig > 0 && sig != WakeSignal()) {
            if (sig == SIGTERM) terminated_ = true;
            int none = 0;
            number_.compare_exchange_strong(none, sig);
            fired_ = true;
        }
        // Again after every step: a wait that began just after the signal ends too.
        if (!fired_) continue;
        std::lock_guard<std::mutex> hold(lock_);
        if (handler_) handler_();
    }
}

}  // namespace hxtools
