// SIGINT and SIGTERM as events of the Qt loop: the handler only writes the signal's number into
// a pipe, whose reading end a socket notifier watches on the thread that made the object. No
// signal mask is changed, so the link agents the library starts keep the default dispositions.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace hxrrun {

class StopSignals {
  public:
    // `on_stop` runs on the loop's thread once per signal that arrived. One object at a time.
    explicit StopSignals(std::function<void(int signal)> on_stop);
    ~StopSignals();  // the previous dispositions come back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool ok() const { return notifier_ != nullptr; }

  private:
    void Drain();

    std::function<void(int)> on_stop_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace hxrrun
