// The library's notifications of a listen run (message = a destination's notification id).
#include <cstring>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_manager.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace msg = plat::msg;

namespace {

enum EventKind : uint64_t {
    kEventSession = HXCOMM_EV_LISTEN_STARTED,  // 1
    kEventTerminal = HXCOMM_EV_ACCEPTED,       // 2
    kEventClosed = HXCOMM_EV_LISTEN_ENDED,     // 3
    kEventProgress = HXCOMM_EV_PROGRESS,       // 9
};

enum ProgressStatus : int {
    kSendStarts = 0,
    kReceiveStarts = 1,
    kSaving = 2,
    kDone = 3,
    kFailed = 4,
};

// Direction of the file now in transfer, kept in the destination's phase between notifications.
// The saving, done and failed reports do not say whether the file is sent or received, so the last
// start report is remembered to choose the log text and to decide on storing.
enum Phase : int {
    kPhaseIdle = -1,
    kPhaseSending = 0,
    kPhaseReceiving = 1,
};

}  // namespace

void CFileTransManagerBase::OnLibraryEvent(int notify_id, uint64_t kind, int64_t data) {
    switch (kind) {
        case kEventSession:
            OnSessionEvent(notify_id);
            break;
        case kEventTerminal:
            OnTerminalConnected(notify_id);
            break;
        case kEventClosed:
            // Only data 0 counts as the end of a session; any other value is dropped without a log
            // line.
            if (data == 0) OnSessionClosed(notify_id);
            break;
        case kEventProgress: {
            // The record lives in the library's memory only while this message is handled:
            // status and name are copied now, the address is never kept.
            if (data == 0) {
                LogWrite(kLogDetail, 0, Text(9101));
                break;
            }
            const auto* record = reinterpret_cast<const HXCOMM_TransProgress*>(data);
            const int status = record->status;
            // strnlen stops at the size of the array, so a name that fills it without a closing
            // zero is not read past its end.
            const QString name = QString::fromUtf8(
                record->filename,
                static_cast<qsizetype>(strnlen(record->filename, sizeof record->filename)));
            OnProgress(notify_id, status, name);
            break;
        }
        default:
            break;  // other kinds carry nothing for a listen run
    }
}

// Gives the index of the first selected destination with this notification id, or -1, which
// callers must test for before they cast the index to size_t.
int CFileTransManagerBase::DestinationOf(int notify_id) const {
    for (std::size_t i = 0; i < destinations_.size(); ++i) {
        if (destinations_[i].selected == 1 && destinations_[i].notify_message == notify_id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks through the leaving workers too, because a worker that has left the run list may still own
// a handle. OnProgress asks this before it removes a temp folder.
bool CFileTransManagerBase::HandleHeld(int notify_id) const {
    std::lock_guard hold(lock_);
    for (const auto* list : {&workers_, &leaving_}) {
        for (const Slot& s : *list) {
            if (s.notify_id == notify_id && s.worker->State() != kStateNoHandle) return true;
        }
    }
    return false;
}

// Collects the workers under the lock but calls them after it is released, so a restart of
// listening does not hold up other users of the lists. A result other than 0 sets a timer whose id
// is the notification id; OnTimer finds the worker by that id and tries until the restart gives 0.
void CFileTransManagerBase::OnSessionEvent(int notify_id) {
    std::vector<CFileTransThread*> matching;
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            if (s.notify_id == notify_id) matching.push_back(s.worker.get());
        }
    }
    for (CFileTransThread* w : matching) {
        if (w->OnSessionEvent() != 0) {
            msg::SetTimer(window_, static_cast<uint32_t>(notify_id), kRestartTimerMs);
            w->SetRestartTimerId(notify_id);
        }
    }
}

// Storage is started first, since OnProgress drops start reports while it is not running. This
// happens even for an id that matches no selected destination.
void CFileTransManagerBase::OnTerminalConnected(int notify_id) {
    storage_.Start();
    const int index = DestinationOf(notify_id);
    if (index < 0) return;
    TransDestination& d = destinations_[static_cast<std::size_t>(index)];
    CFileTransThread* worker = nullptr;
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            if (s.notify_id == notify_id) worker = s.worker.get();
        }
    }
    if (worker) {
        const TerminalConnected t = worker->OnTerminalConnected();
        // One byte less than the array leaves room for the closing zero, and the memset removes
        // what is left of a longer earlier name.
        const QByteArray bytes = t.term_name.toUtf8().left(sizeof d.ht.term_name - 1);
        std::memset(d.ht.term_name, 0, sizeof d.ht.term_name);
        std::memcpy(d.ht.term_name, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        d.log_id = t.log_id;
    }
    LogWrite(kLogSimple, d.log_id, Text(9035).arg(d.name));
}

// Posts one kMsgSessionClosed for each matching worker and then a single kMsgSessionEnded, which
// goes out even when no worker matched. Only the flags are set under the lock; the posts come
// after it.
void CFileTransManagerBase::OnSessionClosed(int notify_id) {
    int closed = 0;
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            if (s.notify_id != notify_id) continue;
            s.worker->SetSessionClosed(true);
            ++closed;
        }
    }
    for (int i = 0; i < closed; ++i) {
        msg::PostMessage(window_, kMsgSessionClosed, static_cast<uint64_t>(notify_id), 0);
    }
    msg::PostMessage(window_, kMsgSessionEnded, static_cast<uint64_t>(notify_id), 0);
}

// Runs a small state machine per destination: a start report sets the phase, done or failed puts
// it back to idle. While storage runs, the reports 1, 2, 3 for a received file log the texts 9030,
// 9108 and 9109, and the last one queues the file for storage.
void CFileTransManagerBase::OnProgress(int notify_id, int status, const QString& file_name) {
    const int index = DestinationOf(notify_id);
    if (index < 0) {
        LogWrite(kLogDetail, 0, Text(9101));
        return;
    }
    TransDestination& d = destinations_[static_cast<std::size_t>(index)];
    const bool storing = storage_.Running();
    // After the run's storage ended only a finished receive still counts: the terminal holds
    // the file for delivered, so it is stored at once.
    if (!storing && !(status == kDone && d.phase == kPhaseReceiving)) {
        LogWrite(kLogDetail, d.log_id, Text(9101));
        return;
    }
    const auto line = [&](char level, int number) {
        LogWrite(level, d.log_id, Text(number).arg(d.name, file_name));
    };
    switch (status) {
        case kSendStarts:
            if (d.phase != kPhaseSending) {
                d.phase = kPhaseSending;
                line(kLogSimple, 9029);
            }
            break;
        case kReceiveStarts:
            if (d.phase != kPhaseReceiving) {
                d.phase = kPhaseReceiving;
                line(kLogSimple, 9030);
            }
            break;
        case kSaving:
            line(kLogDetail, d.phase == kPhaseReceiving ? 9108
                             : d.phase == kPhaseSending ? 9105
                                                        : 9031);
            break;
        case kDone:
            if (d.phase == kPhaseReceiving) {
                line(kLogSimple, 9109);
                StorageJob job{d, file_name};
                if (storing) {
                    storage_.Enqueue(std::move(job));
                } else {
                    StoreJob(job);
                    // A worker that still holds a handle may receive more files into the temp
                    // folder, so removal is tried only when none does.
                    if (!HandleHeld(notify_id)) RemoveFolderIfNoFiles(d.temp_recv_dir);
                }
            } else if (d.phase == kPhaseSending) {
                line(kLogSimple, 9106);
            }
            // While storage runs, a done report in the idle phase neither logs nor stores, so a
            // repeated one for the same file has no effect.
            d.phase = kPhaseIdle;
            break;
        case kFailed:
            line(kLogSimple, d.phase == kPhaseReceiving ? 9110
                             : d.phase == kPhaseSending ? 9107
                                                        : 9033);
            d.phase = kPhaseIdle;
            break;
        default:
            break;
    }
}

}  // namespace hxr::transfer
