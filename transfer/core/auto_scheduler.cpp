#include "transfer/core/auto_scheduler.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "transfer/core/comm_log.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

// Text numbers.
constexpr int kTextSkipped = 9069;  // "... 設定[%d] 理由[%s]"
constexpr int kTextNextRun = 9074;  // "設定[%d]の次回データ転送日時 %s"
constexpr int kTextNextRunFormat = 9075;
constexpr int kReasonListening = 9094;
constexpr int kReasonSettings = 9095;
constexpr int kReasonTimePassed = 9096;
constexpr int kReasonManual = 9117;

bool IdleScreen(int screen) {
    return screen == kScreenLauncher || screen == kScreenLogView;
}

}  // namespace

CAutoScheduler::CAutoScheduler(IAutoScheduleSettings& settings, IViewState& view,
                               IAutoRunStarter& starter, Clock clock)
    : settings_(settings), view_(view), starter_(starter), clock_(std::move(clock)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { OnTimer(); });
}

void CAutoScheduler::Start() {
    timer_.start(kTimerMs);
}

void CAutoScheduler::Stop() {
    timer_.stop();
}

void CAutoScheduler::OnTimer() {
    timer_.stop();
    Tick();
    timer_.start(kTimerMs);
}

void CAutoScheduler::Tick() {
    for (int i = 0; i < kSettingCount; ++i) {
        if (std::find(queue_.begin(), queue_.end(), i) == queue_.end() && CheckDue(i)) {
            queue_.push_back(i);
        }
    }
    if (!queue_.empty() && StartScheduled(queue_.front())) queue_.pop_front();
}

void CAutoScheduler::ComputeNextRun(int index) {
    if (!ValidIndex(index)) return;
    state_[index].invalid_reported = false;
    Recompute(index);
}

bool CAutoScheduler::Recompute(int index) {
    const AutoScheduleFields f = settings_.ScheduleFields(index);
    const ScheduleResult r = ComputeSchedule(f, clock_());
    State& s = state_[index];
    s.computed = true;
    s.valid = r.valid;
    s.next = r.next;
    if (!r.valid) {
        s.holding = false;
        return false;
    }
    if (r.opening_day_moved) settings_.SetOpeningDay(index, r.opening_day);
    // A run time already started or skipped is not announced or started a second time.
    s.holding = s.has_consumed && s.next <= s.consumed;
    if (s.holding) return false;
    if (Scheduled(f)) {
        LogWrite(kLogDetail, 0,
                 TextF(kTextNextRun, {QString::number(index + 1),
                                      FormatLocalTime(Text(kTextNextRunFormat), s.next)}));
    }
    return true;
}

bool CAutoScheduler::CheckDue(int index) {
    if (!ValidIndex(index)) return false;
    if (!Scheduled(settings_.ScheduleFields(index))) return false;
    State& s = state_[index];
    if (!s.computed) Recompute(index);
    if (!s.valid) {
        if (!s.invalid_reported) {
            s.invalid_reported = true;
            LogSkip(index, kReasonTimePassed);
            view_.PostCommState(view_.GetCommMode());
        }
        return false;
    }
    if (s.holding && !Recompute(index)) return false;
    const int64_t now = clock_();
    if (now < s.next) return false;
    if (now - s.next >= kDueWindow) {
        Skip(index, kReasonTimePassed, true);
        return false;
    }
    if (view_.GetCommMode() == kCommListening) {
        Skip(index, kReasonListening, true);
        return false;
    }
    const int screen = view_.ScreenIndex();
    if (IdleScreen(screen)) return true;
    Skip(index, screen == kScreenManual ? kReasonManual : kReasonSettings, true);
    return false;
}

bool CAutoScheduler::StartScheduled(int index) {
    if (!ValidIndex(index)) return true;
    if (!IdleScreen(view_.ScreenIndex())) {
        Skip(index, kReasonSettings, false);
        return true;
    }
    const int mode = view_.GetCommMode();
    if (mode == kCommListening) {
        Skip(index, kReasonListening, false);
        return true;
    }
    if (mode != kCommIdle) return false;  // a run is in progress: try again on the next tick
    starter_.StartAutoRun(index);
    Consume(index);
    return true;
}

void CAutoScheduler::LogSkip(int index, int reason) {
    LogWrite(kLogSimple, 0, TextF(kTextSkipped, {QString::number(index + 1), Text(reason)}));
}

void CAutoScheduler::Skip(int index, int reason, bool post) {
    LogSkip(index, reason);
    Consume(index);
    if (post) view_.PostCommState(view_.GetCommMode());
}

void CAutoScheduler::Consume(int index) {
    State& s = state_[index];
    s.has_consumed = true;
    s.consumed = s.next;
    Recompute(index);
}

}  // namespace hxr::transfer
