// The controller's window procedure: worker replies, timers and the notices of storage.
#include <memory>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_manager.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace msg = plat::msg;

// Messages handled in the switch return 0. A library notification is recognised by its number
// lying in the notify range, and that number is itself the notification id; it then still goes on
// to DefWindowProc.
int64_t CFileTransManagerBase::WindowProc(msg::HWND hwnd, uint32_t message, uint64_t wParam,
                                          int64_t lParam) {
    // Replies carry an int result. OnLibraryEvent gets the full lParam instead, since for progress
    // it is the address of a record.
    const int result = static_cast<int>(lParam);
    switch (message) {
        case WM_FTM_CONNECTED:
            OnConnectedReply(wParam, result);
            return 0;
        case WM_FTM_DISCONNECTED:
            OnDisconnectedReply(wParam, result);
            return 0;
        case WM_FTM_EXECUTED:
            OnExecutedReply(wParam, result);
            return 0;
        case WM_FTM_LISTEN_ENDED:
            OnListenEndedReply(wParam, result);
            return 0;
        case WM_FTM_LISTEN_STOPPED:
            OnListenStoppedReply(wParam, result);
            return 0;
        case WM_FTM_THREAD_ENDED:
            OnThreadEndedReply(wParam, result);
            return 0;
        case msg::WM_TIMER:
            OnTimer(static_cast<uint32_t>(wParam));
            return 0;
        case kMsgTransferErrorNotice:
            DeliverNotices();
            return 0;
        case kMsgSessionEnded:
            OnSessionEnded(static_cast<int>(wParam));
            return 0;
        default:
            break;
    }
    if (message >= static_cast<uint32_t>(kFirstNotifyMessage) &&
        message <= static_cast<uint32_t>(kLastNotifyMessage)) {
        OnLibraryEvent(static_cast<int>(message), wParam, lParam);
    }
    return msg::DefWindowProc(hwnd, message, wParam, lParam);
}

void CFileTransManagerBase::OnConnectedReply(uint64_t id, int result) {
    CFileTransThread* worker = FindWorker(id);
    if (worker) {
        if (result != 0) {
            ShowCommError(result);
        } else if (commands_.auto_execute == 1) {
            std::lock_guard hold(lock_);
            // The list must be in place before the message is posted, because the worker may start
            // executing at once on its own thread.
            worker->SetCommands(commands_.commands);
            PostToWorker(*worker, WM_FTT_EXECUTE);
        }
    }
    if (AllWorkers(&CFileTransThread::DisconnectDone)) {
        msg::KillTimer(window_, kWatchTimerId);
        FinishRun();
    }
    ReportState();
    OnConnected(FindWorker(id), result);
}

void CFileTransManagerBase::OnDisconnectedReply(uint64_t id, int result) {
    if (AllWorkers(&CFileTransThread::DisconnectDone)) {
        msg::KillTimer(window_, kWatchTimerId);
        FinishRun();
    }
    OnDisconnected(FindWorker(id), result);
}

// In an automatic run the end of the command list leads straight to the disconnect.
// MarkDisconnecting sets the flag that DisconnectDone reads when the request is made, so another
// reply from the same worker posts no second WM_FTT_DISCONNECT.
void CFileTransManagerBase::OnExecutedReply(uint64_t id, int result) {
    CFileTransThread* worker = FindWorker(id);
    if (worker) {
        commands_.found = worker->FoundEntries();
        if (result != 0) ShowCommError(result);
        if (commands_.auto_execute == 1) {
            std::lock_guard hold(lock_);
            worker->Cancel();
            if (!worker->DisconnectDone()) {
                worker->MarkDisconnecting();
                PostToWorker(*worker, WM_FTT_DISCONNECT);
            }
        }
    }
    OnExecuted(worker, result);
}

// Judges the results once, when every worker has finished its attempt to listen; earlier replies
// only report the state and call OnListenEnded. If one of three workers fails, its error is shown
// and it is told to quit while two listen on. If all three fail, the run is finished, or
// StopListen is called instead while one of them is not yet marked as stopped.
void CFileTransManagerBase::OnListenEndedReply(uint64_t id, int result) {
    if (AllWorkers(&CFileTransThread::ListenDone) && !listen_result_shown_) {
        listen_result_shown_ = true;
        std::vector<CFileTransThread*> failed;
        int first = 0;
        bool all_failed = true;
        for (CFileTransThread* w : Workers()) {
            const bool bad = w->ListenFailed() || w->State() != kStateListening;
            if (bad) {
                failed.push_back(w);
                // The first result other than 0 is kept, so several failures give one message.
                if (first == 0) first = w->LastResult();
            } else {
                all_failed = false;
            }
        }
        if (first != 0) ShowCommError(first);
        if (!failed.empty() && all_failed) {
            // Nobody listens: wind the run down.
            bool stopped = true;
            for (CFileTransThread* w : failed) stopped = stopped && w->StopListenDone();
            if (stopped) {
                FinishRun();
            } else {
                StopListen();
            }
        } else if (!failed.empty()) {
            // The others listen on; a worker that could not start leaves the run.
            std::lock_guard hold(lock_);
            for (CFileTransThread* w : failed) {
                w->MarkDisconnecting();
                PostToWorker(*w, WM_FTT_QUIT);
            }
        }
    }
    ReportState();
    OnListenEnded(FindWorker(id), result);
}

void CFileTransManagerBase::OnListenStoppedReply(uint64_t id, int result) {
    if (AllWorkers(&CFileTransThread::StopListenDone)) FinishRun();
    OnListenStopped(FindWorker(id), result);
}

// The worker is moved out of leaving_ under the lock and destroyed after it, because its
// destructor joins the thread and would otherwise block everyone who needs the lists.
// OnThreadEnded gets the id alone, as the object is gone by then.
void CFileTransManagerBase::OnThreadEndedReply(uint64_t id, int result) {
    std::unique_ptr<CFileTransThread> gone;
    // Stays false for an id that is not in leaving_, so such a reply cannot end the run again
    // while both lists are empty.
    bool run_ended = false;
    {
        std::lock_guard hold(lock_);
        for (auto it = leaving_.begin(); it != leaving_.end(); ++it) {
            if (it->worker->Id() == id) {
                gone = std::move(it->worker);
                leaving_.erase(it);
                break;
            }
        }
        // The last worker of the run has gone once nobody is in either list.
        run_ended = gone && workers_.empty() && leaving_.empty();
    }
    gone.reset();  // joins the thread, which has nothing left to do
    if (run_ended) EndStorage();
    ReportState();
    OnThreadEnded(id, result);
    if (run_ended) OnRunEnded();
}

// Apart from the watch timer, these are the restart timers set by OnSessionEvent. One keeps firing
// until RestartListen gives 0; a timer that no worker claims is killed.
void CFileTransManagerBase::OnTimer(uint32_t id) {
    if (id == kWatchTimerId) {
        OnWatchTimer();
        return;
    }
    CFileTransThread* worker = nullptr;
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            if (s.worker->RestartTimerId() == static_cast<int>(id)) worker = s.worker.get();
        }
    }
    if (!worker) {
        msg::KillTimer(window_, id);
        return;
    }
    if (worker->RestartListen() == 0) {
        msg::KillTimer(window_, id);
        worker->SetRestartTimerId(0);
    }
}

// The timer is killed first and set anew as soon as one worker reports a connection. Only when
// none does is the run given up with a message and CancelAll.
void CFileTransManagerBase::OnWatchTimer() {
    msg::KillTimer(window_, kWatchTimerId);
    for (CFileTransThread* w : Workers()) {
        if (w->IsConnected() == 1) {
            msg::SetTimer(window_, kWatchTimerId, kWatchTimerMs);
            return;
        }
    }
    LogWrite(kLogDetail, 0, Text(9088));
    MessageBoxService(Text(7028), kMbOk, kIdOk);
    CancelAll();
}

// Takes one notice at a time and frees the lock before OnNotice, so more can be queued meanwhile.
// The same loop delivers those too, and a later message that finds the queue empty returns at
// once.
void CFileTransManagerBase::DeliverNotices() {
    for (;;) {
        QString text;
        {
            std::lock_guard hold(notice_lock_);
            if (notices_.empty()) return;
            text = std::move(notices_.front());
            notices_.pop_front();
        }
        OnNotice(text);
    }
}

}  // namespace hxr::transfer
