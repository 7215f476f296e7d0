// Listening: start (with the service-mode loop), restart after a session of a named wireless
// destination whose address changed, and stop.
#include <chrono>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/terminal_name_query.h"
#include "transfer/core/texts.h"
#include "transfer/core/wireless_placeholder.h"

namespace hxr::transfer {

namespace {
constexpr int kServicePauses = 20;  // one-second pauses between two service-mode attempts
constexpr int kPauseMs = 1000;
constexpr int kRestartLookupWaitMs = 500;
}  // namespace

bool CFileTransThread::Stopping() const {
    std::lock_guard guard(event_lock_);
    return stop_requested_;
}

void CFileTransThread::RequestStop() {
    {
        std::lock_guard guard(event_lock_);
        stop_requested_ = true;
    }
    event_cv_.notify_all();
}

bool CFileTransThread::WaitLoopFinished(int timeout_ms) {
    std::unique_lock guard(event_lock_);
    return event_cv_.wait_for(guard, std::chrono::milliseconds(timeout_ms),
                              [this] { return loop_finished_; });
}

void CFileTransThread::Pause(int ms) {
    if (!real_sleeps_) {
        sleeper_(ms);
        return;
    }
    std::unique_lock guard(event_lock_);
    event_cv_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stop_requested_; });
}

int CFileTransThread::ListenOnce() {
    listen_failed_ = false;
    const TransDestination dest = Destination();
    const bool passive = dest.ht.cradle_type == kCradleWirelessPassive;
    const HXCOMM_HANDLE handle = handle_.load();
    LogWrite(kLogSimple, log_id_, WorkerText(9009, {dest.name, QString::number(handle)}));
    int result = Retried(RetryScope::kConnection, true, [&] { return library_.Listen(handle); });
    restart_count_ = 2;
    last_result_ = result;
    if (result != HXCOMM_OK) {
        LogWrite(kLogSimple, log_id_, WorkerText(passive ? 9804 : 9025, {dest.name}), result);
        listen_failed_ = true;
        return result;
    }
    state_ = kStateListening;
    session_closed_ = false;
    LogWrite(kLogSimple, log_id_, WorkerText(passive ? 9120 : 9024, {dest.name}));
    if (IsNamedWirelessDestination(dest) && IsWirelessPlaceholder(AddressText())) {
        LogWrite(kLogDetail, log_id_, WorkerText(9119, {dest.name}));
    }
    HXCOMM_HTInfo ht{};
    HXCOMM_Param param{};
    result = library_.GetHTInfo(handle, &ht, &param);
    if (result != HXCOMM_OK) {
        last_result_ = result;
        LogWrite(kLogDetail, log_id_, WorkerText(9020, {dest.name}), result);
        library_.StopListening(handle);
        CloseHandle();
        listen_failed_ = true;
        return result;
    }
    StoreTerminalInfo(ht);
    LogTerminalInfo();
    return HXCOMM_OK;
}

void CFileTransThread::DoListenMessage() {
    if (!service_mode_) {
        std::lock_guard op(op_lock_);
        if (CreateHandle() && ListenOnce() != HXCOMM_OK && handle_.load() != 0) CloseHandle();
    } else {
        {
            std::lock_guard guard(event_lock_);
            loop_finished_ = false;
        }
        const int retry_count = retry_count_;
        for (int pass = 0;; ++pass) {
            bool listening = false;
            {
                std::lock_guard op(op_lock_);
                // Only the first pass retries: later passes come every 20 s anyway.
                if (pass > 0) retry_count_ = 0;
                if (CreateHandle()) {
                    listening = ListenOnce() == HXCOMM_OK;
                    if (!listening && handle_.load() != 0) CloseHandle();
                }
            }
            if (listening || Stopping()) break;
            bool stop = false;
            for (int i = 0; i < kServicePauses && !stop; ++i) {
                Pause(kPauseMs);
                stop = i + 1 < kServicePauses && Stopping();
            }
            if (stop) break;
        }
        {
            std::lock_guard op(op_lock_);
            retry_count_ = retry_count;
        }
        {
            std::lock_guard guard(event_lock_);
            loop_finished_ = true;
        }
        event_cv_.notify_all();
    }
    listen_done_ = true;
    if (!(service_mode_ && Stopping())) Reply(WM_FTM_LISTEN_ENDED);
}

int CFileTransThread::OnSessionEvent() {
    std::lock_guard op(op_lock_);
    // The count was set to 2 when listening began; the second session event restarts.
    if (restart_count_-- > 1) return HXCOMM_OK;
    return RestartListen();
}

int CFileTransThread::RestartListen() {
    std::lock_guard op(op_lock_);
    if (Stopping() || !IsNamedWireless()) return HXCOMM_OK;
    const QString name = Destination().name;
    const QString address = AddressText();
    const bool was_placeholder = IsWirelessPlaceholder(address);
    const NameQueryResult found =
        TerminalNameQuery(name_query_port_).ByName(name, 1, kRestartLookupWaitMs);
    QString use;
    if (!found.found) {
        if (!listen_failed_.load() && was_placeholder) return HXCOMM_OK;
        std::lock_guard guard(lock_);
        use = last_address_;
    } else {
        if (!listen_failed_.load() && found.address == address) return HXCOMM_OK;
        use = found.address;
        std::lock_guard guard(lock_);
        last_address_ = found.address;
    }
    if (!found.found || was_placeholder) LogNameQuery(found, name, log_id_);

    // Closing the old handle removed the temp folder; CreateHandle makes it again.
    listen_failed_ = false;
    const HXCOMM_HANDLE old = handle_.load();
    if (old != 0) {
        library_.StopListening(old);
        CloseHandle();
    }
    {
        std::lock_guard guard(lock_);
        CopyText(destination_.ht.ip_address, sizeof destination_.ht.ip_address, use);
    }
    if (!CreateHandle(false)) return HXCOMM_NOTINITIALISED;
    const int result = ListenOnce();
    if (result != HXCOMM_OK && handle_.load() != 0) CloseHandle();
    return result;
}

void CFileTransThread::DoStopListen() {
    std::lock_guard op(op_lock_);
    state_ = kStateStopping;
    const QString name = Destination().name;
    const HXCOMM_HANDLE handle = handle_.load();
    LogWrite(kLogDetail, log_id_, WorkerText(9037, {name, QString::number(handle)}));
    const int result = handle != 0 ? library_.StopListening(handle) : HXCOMM_OK;
    if (result == HXCOMM_OK) {
        LogWrite(kLogSimple, log_id_, WorkerText(9026, {name}));
    } else {
        LogWrite(kLogSimple, log_id_, WorkerText(9027, {name}), result);
    }
    CloseHandle();
    if (last_result_.load() == HXCOMM_OK) last_result_ = result;
    stop_listen_done_ = true;
    Reply(WM_FTM_LISTEN_STOPPED);
}

}  // namespace hxr::transfer
