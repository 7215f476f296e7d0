// Construction, the run's set-up and the start and stop operations of the controller.
#include "transfer/core/file_trans_manager.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "transfer/core/data_folder.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/storage_folders.h"

namespace hxr::transfer {

namespace msg = plat::msg;

// The storage callback and the window procedure both capture `this`, so the destructor has to stop
// both before the members go.
CFileTransManagerBase::CFileTransManagerBase(IViewState* view, ILinkLibrary& library,
                                             Sleeper sleeper)
    : storage_([this](const StorageJob& job) { StoreJob(job); }),
      view_(view),
      library_(library),
      sleeper_(std::move(sleeper)) {
    const QString data = ProgramFolder() + QStringLiteral("Data/");
    params_.send_folder = data;
    params_.recv_folder = data;
    window_ = msg::CreateWindow(
        "HxrTransferController", params_.name.toStdString(),
        [this](msg::HWND h, uint32_t m, uint64_t w, int64_t l) { return WindowProc(h, m, w, l); });
}

// The order matters: workers can still deliver files and post replies, so they end first, then the
// storage queue is emptied, and the window goes last.
CFileTransManagerBase::~CFileTransManagerBase() {
    if (window_ != 0) msg::KillTimer(window_, kWatchTimerId);
    EndWorkers(kEndGraceMs);
    storage_.Stop();
    storage_.Drain();
    if (window_ != 0) msg::DestroyWindow(window_);
}

void CFileTransManagerBase::EndWorkers(int grace_ms) {
    std::vector<Slot> ending;
    {
        // Taking the slots out under the lock makes them private to this call. A worker that calls
        // RemoveWorker from now on is not found in workers_, and that call does nothing.
        std::lock_guard hold(lock_);
        ending = std::move(workers_);
        workers_.clear();
        for (Slot& s : leaving_) ending.push_back(std::move(s));
        leaving_.clear();
        for (Slot& s : ending) {
            if (s.worker->RestartTimerId() != 0 && window_ != 0) {
                msg::KillTimer(window_, static_cast<uint32_t>(s.worker->RestartTimerId()));
                s.worker->SetRestartTimerId(0);
            }
        }
    }
    // From here the lock is free. Worker threads take it in RemoveWorker, so joining them while
    // holding it could deadlock.
    for (Slot& s : ending) s.worker->EndSilently(false);
    const auto all_ended = [&ending] {
        return std::ranges::all_of(ending, [](const Slot& s) { return s.worker->Ended(); });
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms);
    // With a grace of 0, as ForceEnd passes, this loop is skipped and busy workers are forced at
    // once.
    while (!all_ended() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A worker still busy may sit in a library call that only a cancel or the end of its agent
    // returns from; joining it before that would never return.
    for (Slot& s : ending) {
        if (!s.worker->Ended()) s.worker->EndSilently(true);
    }
    ending.clear();  // each worker ends its thread and joins it
}

void CFileTransManagerBase::ForceEnd() {
    if (window_ != 0) msg::KillTimer(window_, kWatchTimerId);
    EndWorkers(0);
    storage_.Stop();
    storage_.Drain();
    ReportState();
}

// Set the receive folder and subfolder flag in params_ before this call, as the destinations get
// the values of that moment. A connect run does not copy them again; StartWorkers does so only for
// a listen run.
void CFileTransManagerBase::CopySystemParams(const CSystemParam& system) {
    params_.popup_comm_state = system.popup_comm_state;
    params_.adjust_time = system.adjust_time;
    params_.search_timeout = system.search_timeout;
    params_.comm_timeout = system.comm_timeout;
    params_.log_format = system.log_format;
    params_.name_query_port = system.def_ni_port;
    params_.temp_folder = system.temp_folder;
    for (TransDestination& d : destinations_) {
        d.recv_dir = params_.recv_folder;
        d.exist_sub_recv_dir = params_.recv_subfolder;
        d.temp_recv_dir.clear();  // each worker makes a fresh one
    }
}

TransParams CFileTransManagerBase::WorkerParams(bool listen) const {
    TransParams p;
    p.connect_timeout = params_.search_timeout;
    p.operation_timeout = params_.comm_timeout;
    p.log_format = params_.log_format;
    p.retry_count = params_.retry_count;
    p.stop_on_error = params_.stop_on_error != 0;
    p.recv_subfolder = params_.recv_subfolder != 0;
    p.send_subfolder = params_.send_subfolder != 0;
    p.compressed = params_.compressed != 0;
    p.send_folder = params_.send_folder;
    p.recv_folder = params_.recv_folder;
    p.show_progress = params_.popup_comm_state != 0;
    p.adjust_time = params_.adjust_time != 0;
    p.service_mode = IsServiceMode();
    // Connect runs give the library no window, so that its calls return final results.
    p.notify_window = listen ? window_ : 0;
    p.name_query_port = params_.name_query_port;
    return p;
}

void CFileTransManagerBase::StartConnect() {
    {
        std::lock_guard hold(lock_);
        // A run still in progress is left alone, and the call then only reports the state. Workers
        // in leaving_ do not block a new run.
        if (workers_.empty()) StartWorkers(false);
    }
    ReportState();
}

void CFileTransManagerBase::StartListen() {
    {
        std::lock_guard hold(lock_);
        if (workers_.empty()) StartWorkers(true);
    }
    ReportState();
}

// The caller holds lock_ and has checked that workers_ is empty. Results of the last run are reset
// here, so FirstError and the last listing last until the next start.
void CFileTransManagerBase::StartWorkers(bool listen) {
    workers_.clear();
    first_error_ = 0;
    listen_result_shown_ = false;
    recv_folder_ = params_.recv_folder;
    commands_.found.clear();
    const QString temp_base = GetTempFolderBase(params_.temp_folder);
    const TransParams worker_params = WorkerParams(listen);
    for (std::size_t i = 0; i < destinations_.size(); ++i) {
        TransDestination& d = destinations_[i];
        d.phase = -1;
        int id = 0;
        if (listen) {
            // Every destination takes an id by its position, selected or not.
            id = params_.notify_message + static_cast<int>(i);
            // The id is computed before this test so that it depends on position alone. With base
            // 2324 and the second of three destinations unselected, the workers get 2324 and 2326.
            if (d.selected != 1) continue;
            d.notify_message = id;
            d.recv_dir = params_.recv_folder;
            d.exist_sub_recv_dir = params_.recv_subfolder;
            d.same_file_policy = params_.same_file_policy;
        } else if (d.selected != 1) {
            continue;
        }
        auto worker = std::make_unique<CFileTransThread>(this, library_, sleeper_);
        // A worker whose thread does not start gets no slot; the other destinations still run.
        if (!worker->Start()) continue;
        // State and parameters are set before the first message is posted, so the worker has them
        // when it handles it, and ReportState already counts it as connecting.
        worker->MarkConnecting();
        worker->SetParams(worker_params, d, commands_.commands, temp_base);
        if (listen && commands_.passive_listen == 1) worker->UsePassiveListen();
        // Read back only after SetParams, which is given the temp base for this run.
        d.temp_recv_dir = worker->TempReceiveFolder();
        // The reference is taken before the pointer moves into the slot; the worker itself stays
        // where it is.
        CFileTransThread& w = *worker;
        workers_.push_back(Slot{std::move(worker), id, i});
        PostToWorker(w, listen ? WM_FTT_LISTEN : WM_FTT_CONNECT);
    }
}

void CFileTransManagerBase::PostToWorker(CFileTransThread& worker, uint32_t message) {
    worker.Post(message);
}

void CFileTransManagerBase::ExecuteAll() {
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            // Workers hold their own command list, so the current one is handed over again before
            // each execution.
            s.worker->SetCommands(commands_.commands);
            PostToWorker(*s.worker, WM_FTT_EXECUTE);
        }
    }
    ReportState();
}

void CFileTransManagerBase::CancelAll() {
    // The stopping state is posted and pending messages are pumped before the lock is taken, so
    // the screen can show it before the cancelling starts.
    if (view_) view_->PostCommState(kCommValueStopping);
    OnStateChanged(kCommValueStopping);
    msg::PumpPending();
    {
        std::lock_guard hold(lock_);
        OnBusy(true);
        for (Slot& s : workers_) {
            CFileTransThread& w = *s.worker;
            w.Cancel();
            // A worker that has already disconnected is still cancelled but gets no second
            // disconnect message.
            if (w.DisconnectDone()) continue;
            w.MarkDisconnecting();
            PostToWorker(w, WM_FTT_DISCONNECT);
        }
        OnBusy(false);
    }
    ReportState();
}

void CFileTransManagerBase::StopListen() {
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            // A pending restart timer is stopped first, so that it cannot fire for a worker that
            // is being stopped.
            if (s.worker->RestartTimerId() != 0) {
                msg::KillTimer(window_, static_cast<uint32_t>(s.worker->RestartTimerId()));
                s.worker->SetRestartTimerId(0);
            }
            s.worker->RequestStop();
        }
    }
    if (IsServiceMode()) {
        // A service-mode worker may sit in its listen loop; replies keep being served meanwhile.
        for (;;) {
            bool finished = true;
            {
                // The lock covers only the check. It is free while messages are pumped, so worker
                // threads can get through RemoveWorker in the meantime.
                std::lock_guard hold(lock_);
                for (Slot& s : workers_) finished = finished && s.worker->WaitLoopFinished(0);
            }
            if (finished) break;
            msg::PumpPending();
            msg::WaitMessage(50);
        }
    }
    // The storage thread ends once every worker has stopped (reply 2034, FinishRun), so that a
    // file delivered while stopping is still stored.
    bool finish = false;
    {
        std::lock_guard hold(lock_);
        bool posted = false;
        for (Slot& s : workers_) {
            if (s.worker->StopListenDone()) continue;
            s.worker->MarkStopping();
            PostToWorker(*s.worker, WM_FTT_STOP_LISTEN);
            posted = true;
        }
        // With nothing posted, as when the list is empty or each worker had stopped already, no
        // stop reply will come to end the run, so it is ended here.
        finish = !posted;
    }
    if (finish) FinishRun();
    ReportState();
}

void CFileTransManagerBase::FinishRun() {
    // Storage is stopped before the workers are told to quit; they stay in workers_, marked as
    // disconnecting, until RemoveWorker moves them.
    EndStorage();
    {
        std::lock_guard hold(lock_);
        for (Slot& s : workers_) {
            s.worker->MarkDisconnecting();
            PostToWorker(*s.worker, WM_FTT_QUIT);
        }
    }
    ReportState();
}

void CFileTransManagerBase::EndStorage() {
    // Every worker has stopped: what is queued is stored now, and later arrivals at once.
    storage_.Stop();
}

void CFileTransManagerBase::StoreJob(const StorageJob& job) {
    StoreListenJob(job, StorageNotices());
}

// Called without lock_ held, so the view and the OnStateChanged hook run unlocked; CommState takes
// the lock by itself.
void CFileTransManagerBase::ReportState() {
    const int value = CommState();
    if (view_) view_->PostCommState(value);
    OnStateChanged(value);
}

int CFileTransManagerBase::CommState() const {
    std::vector<int> states;
    std::lock_guard hold(lock_);
    // Only workers in the run count; those in leaving_ no longer affect the state.
    for (const Slot& s : workers_) states.push_back(s.worker->State());
    return CommStateValue(states);
}

void CFileTransManagerBase::ShowCommError(int result) {
    // The first failure of a run is kept for FirstError, but later ones still get a box. A result
    // without a text shows none.
    if (first_error_ == 0) first_error_ = result;
    const QString text = CommErrorText(result);
    if (!text.isEmpty() && show_error_boxes_ == 1) MessageBoxService(text, kMbOk, kIdOk);
}

void CFileTransManagerBase::StartConnectionWatch() {
    msg::SetTimer(window_, kWatchTimerId, kWatchTimerMs);
}

bool CFileTransManagerBase::HasWorkers() const {
    std::lock_guard hold(lock_);
    return !workers_.empty();
}

bool CFileTransManagerBase::Idle() const {
    std::lock_guard hold(lock_);
    // Stricter than !HasWorkers(): a worker that has left the run but still waits for its end
    // reply also counts.
    return workers_.empty() && leaving_.empty();
}

int CFileTransManagerBase::WorkerCount() const {
    std::lock_guard hold(lock_);
    return static_cast<int>(workers_.size());
}

std::vector<CFileTransThread*> CFileTransManagerBase::Workers() const {
    std::lock_guard hold(lock_);
    std::vector<CFileTransThread*> out;
    for (const Slot& s : workers_) out.push_back(s.worker.get());
    return out;
}

// The caller holds lock_, and the pointer holds only until either list changes. Both lists are
// searched because a worker's last replies can arrive after RemoveWorker has moved its slot.
CFileTransManagerBase::Slot* CFileTransManagerBase::FindSlot(uint64_t worker_id) {
    for (Slot& s : workers_) {
        if (s.worker->Id() == worker_id) return &s;
    }
    for (Slot& s : leaving_) {
        if (s.worker->Id() == worker_id) return &s;
    }
    return nullptr;
}

CFileTransThread* CFileTransManagerBase::FindWorker(uint64_t worker_id) {
    std::lock_guard hold(lock_);
    Slot* s = FindSlot(worker_id);
    return s ? s->worker.get() : nullptr;
}

bool CFileTransManagerBase::AllWorkers(bool (CFileTransThread::*flag)() const) const {
    std::lock_guard hold(lock_);
    // An empty run gives true.
    return std::ranges::all_of(workers_, [flag](const Slot& s) { return (*s.worker.*flag)(); });
}

void CFileTransManagerBase::RemoveWorker(CFileTransThread* worker) {
    std::lock_guard hold(lock_);
    const auto it = std::ranges::find_if(
        workers_, [worker](const Slot& s) { return s.worker.get() == worker; });
    if (it == workers_.end()) return;
    // The slot is moved, not destroyed: this runs on the worker's own thread, and destroying the
    // worker here would make that thread join itself.
    leaving_.push_back(std::move(*it));
    workers_.erase(it);
    // The connection watch serves the whole run, so it ends with the last worker.
    if (workers_.empty()) msg::KillTimer(window_, kWatchTimerId);
}

NoticeSink* CFileTransManagerBase::StorageNotices() {
    // In service mode there is no sink, so StoreJob stores files without sending notices to the
    // window.
    return IsServiceMode() ? nullptr : this;
}

void CFileTransManagerBase::PostNotice(const QString& text) {
    {
        // The text is queued before the message is posted, so the window thread finds it when the
        // message arrives. A lock of its own keeps notices from waiting on lock_.
        std::lock_guard hold(notice_lock_);
        notices_.push_back(text);
    }
    msg::PostMessage(window_, kMsgTransferErrorNotice, 0, 0);
}

}  // namespace hxr::transfer
