// The clock of the two automatic settings: computes each setting's next run, checks every ten
// seconds whether one is due, queues due settings and starts them one at a time while the
// application is idle on the launcher or the log view. Settings started by the remote-control
// socket (RemoteStart 1) are left alone. Lives on the window thread.
//
// A run time that was started or skipped is never due again: while the recomputed run is not
// later (weekly without weekdays, after today's time), the setting stays quiet, and it is
// announced once it moves on. A schedule out of range (cycle outside 0-3, monthly day outside
// 1-31) is never due; its first check writes one skip line.
#pragma once

#include <QTimer>
#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>

#include "transfer/core/schedule_time.h"
#include "transfer/core/view_state.h"

namespace hxr::transfer {

// The schedule fields of the automatic settings (index 0 and 1), kept by the settings object.
class IAutoScheduleSettings {
  public:
    virtual ~IAutoScheduleSettings() = default;
    virtual AutoScheduleFields ScheduleFields(int index) const = 0;
    // The every-N-days cycle moves OpeningDay forward to each computed run.
    virtual void SetOpeningDay(int index, uint32_t opening_day) = 0;
};

// Starts a scheduled run: fills the automatic controller of that index from its setting (send
// and receive folders, both subfolder flags, same-name policy, retry count, stop-on-error flag,
// destinations, and every command given the receive and send folder and the compression
// flag), sets its auto-execute flag to 1 and calls its StartConnect.
class IAutoRunStarter {
  public:
    virtual ~IAutoRunStarter() = default;
    virtual void StartAutoRun(int index) = 0;
};

class CAutoScheduler {
  public:
    static constexpr int kSettingCount = 2;
    static constexpr int kTimerMs = 10000;
    static constexpr int64_t kDueWindow = 60;  // seconds after the run time that still start it

    using Clock = std::function<std::time_t()>;

    // All three outlive the scheduler; `clock` answers the current time.
    CAutoScheduler(IAutoScheduleSettings& settings, IViewState& view, IAutoRunStarter& starter,
                   Clock clock);
    CAutoScheduler(const CAutoScheduler&) = delete;
    CAutoScheduler& operator=(const CAutoScheduler&) = delete;

    // Computes and stores the next run of setting `index`; when the setting is enabled and
    // not remote-started, logs it (9074). Call at start and after the user changed a schedule.
    void ComputeNextRun(int index);
    // Whether setting `index` may start now; skipped runs are logged and rescheduled here.
    bool CheckDue(int index);
    // Tries to start a queued setting; true when the index may leave the queue.
    bool StartScheduled(int index);

    // The view's timer 1: Start() arms it (10 s); each expiry stops it, runs Tick() and arms it
    // again. Needs the thread's Qt event loop; tests call Tick() instead.
    void Start();
    void Stop();
    bool TimerActive() const { return timer_.isActive(); }
    int TimerInterval() const { return timer_.interval(); }
    void OnTimer();
    // One check: queue the due settings, then try to start the front of the queue.
    void Tick();

    int64_t NextRun(int index) const { return ValidIndex(index) ? state_[index].next : 0; }
    const std::deque<int>& DueQueue() const { return queue_; }

  private:
    struct State {
        bool computed = false;
        bool valid = false;             // false: cycle or day out of range, never due
        bool invalid_reported = false;  // its one skip line was written
        int64_t next = 0;
        bool has_consumed = false;
        int64_t consumed = 0;  // the last run time started or skipped
        bool holding = false;  // next is not later than `consumed`: wait for a later one
    };

    static bool ValidIndex(int index) { return index >= 0 && index < kSettingCount; }
    static bool Scheduled(const AutoScheduleFields& f) {
        return f.enable == 1 && f.remote_start == 0;
    }
    // Stores a fresh computation; false when it is not later than a run already done.
    bool Recompute(int index);
    void LogSkip(int index, int reason);
    void Skip(int index, int reason, bool post);
    void Consume(int index);  // the current run time was started or skipped: recompute

    IAutoScheduleSettings& settings_;
    IViewState& view_;
    IAutoRunStarter& starter_;
    Clock clock_;
    std::array<State, kSettingCount> state_{};
    std::deque<int> queue_;
    QTimer timer_;
};

}  // namespace hxr::transfer
