// Ends long waits cleanly on SIGINT and SIGTERM: the signals are blocked in every thread and a
// watcher thread takes them and calls the handler (which may then cancel a session, something
// a signal handler may not do).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace hxtools {

class SignalWatch {
  public:
    // Make it in main before any other thread starts, so that every thread inherits the mask.
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Called on the watcher thread once a signal came, and again every 100 ms while the watch
    // lives, so that a wait begun just after the signal is ended as well (replaces the previous
    // handler; an empty one stops the calls).
    void OnSignal(std::function<void()> handler);
    bool Fired() const { return fired_; }
    // The first signal taken (SIGINT or SIGTERM), 0 before one came.
    int Number() const { return number_; }
    // Forgets the signals taken when they were SIGINT only (an interactive program goes on
    // after the cancel of one command); false, and nothing forgotten, after a SIGTERM.
    bool ClearInterrupt();

  private:
    void Watch();

    std::atomic<bool> fired_{false};
    std::atomic<int> number_{0};
    std::atomic<bool> terminated_{false};  // a SIGTERM came
    std::atomic<bool> done_{false};
    std::mutex lock_;  // guards handler_
    std::function<void()> handler_;
    std::thread thread_;
};

}  // namespace hxtools
