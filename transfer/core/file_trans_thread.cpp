/*
 * Runs one thread with its own message queue and turns the requests posted to it into library
 * work, answering the owner with window messages. Post queues a request, Run takes it out, Handle
 * picks the method for it, and Reply sends the last result back. Start has to come before
 * SetParams, because the temp folder name and the log id depend on the thread id. Controller and
 * worker share the destination and the lists under a recursive lock, and the completion flags as
 * atomics. WM_FTT_QUIT leads out of the loop, after which the destructor only has to join.
 */
#include "transfer/core/file_trans_thread.h"

#include <QByteArray>
#include <algorithm>
#include <future>
#include <system_error>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/storage_job.h"
#include "transfer/core/wireless_placeholder.h"

namespace hxr::transfer {

CFileTransThread::CFileTransThread(IFileTransOwner* owner, ILinkLibrary& library, Sleeper sleeper)
    : owner_(owner), library_(library), sleeper_(std::move(sleeper)) {
    // Must be read before the next line fills in the default sleeper, or it would be false for
    // real sleeps too.
    real_sleeps_ = !sleeper_;
    if (real_sleeps_) sleeper_ = RealSleeper();
}

CFileTransThread::~CFileTransThread() {
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        // A thread cannot join itself, and a std::thread destroyed while joinable ends the
        // program, so only detaching is left here.
        thread_.detach();
        return;
    }
    if (!ended_.load()) {
        // Nobody asked the thread to end: clean up without telling the owner, which may be
        // going away itself.
        silent_ = true;
        plat::msg::PostThreadMessage(thread_id_.load(), WM_FTT_QUIT, 0, 0);
    }
    thread_.join();
}

// Returns only after the new thread has made its queue and stored its ids, so a Post right after
// it has somewhere to go. The wait also keeps the promise alive while the thread uses it by
// reference. A second call gives false, even once the thread has ended, because it stays joinable
// until the destructor.
bool CFileTransThread::Start() {
    if (thread_.joinable()) return false;
    std::promise<void> ready;
    std::future<void> started = ready.get_future();
    try {
        thread_ = std::thread([this, &ready] {
            plat::msg::EnsureQueue();
            const pid_t tid = plat::msg::CurrentThreadId();
            // Keeps the last five digits of the thread id: 1234567 gives 34567.
            log_id_ = static_cast<int>(tid % 100000);
            thread_id_ = tid;
            ready.set_value();
            Run();
        });
    } catch (const std::system_error&) {
        // No thread will fulfil the promise, so this must return before the wait.
        return false;
    }
    started.wait();
    return true;
}

bool CFileTransThread::Post(uint32_t message) {
    const pid_t tid = thread_id_.load();
    if (tid == 0 || ended_.load()) return false;
    if (message == WM_FTT_LISTEN && service_mode_) {
        // The loop counts as running from now on, so that a stop never misses it.
        std::lock_guard guard(event_lock_);
        loop_finished_ = false;
    }
    return plat::msg::PostThreadMessage(tid, message, 0, 0);
}

// Requests are handled one after another, so a quit takes effect only when the request now running
// has returned. Messages for a window of this thread are dispatched to that window instead. If
// GetMessage gives false, the loop ends without DoQuit.
void CFileTransThread::Run() {
    plat::msg::Msg msg;
    while (plat::msg::GetMessage(msg)) {
        if (msg.hwnd != 0) {
            plat::msg::DispatchMessage(msg);
            continue;
        }
        if (msg.message == WM_FTT_QUIT) {
            DoQuit();
            break;
        }
        Handle(msg.message);
    }
    ended_ = true;
}

void CFileTransThread::Handle(uint32_t message) {
    switch (message) {
        case WM_FTT_CONNECT:
            DoConnect();
            break;
        case WM_FTT_DISCONNECT:
            DoDisconnectMessage();
            break;
        case WM_FTT_EXECUTE:
            DoExecute();
            break;
        case WM_FTT_LISTEN:
            DoListenMessage();
            break;
        case WM_FTT_STOP_LISTEN:
            DoStopListen();
            break;
        default:
            break;  // not ours
    }
}

void CFileTransThread::Reply(uint32_t message) {
    if (silent_.load() || owner_ == nullptr) return;
    plat::msg::PostMessage(owner_->OwnerWindow(), message, Id(),
                           static_cast<int64_t>(last_result_.load()));
}

void CFileTransThread::SetParams(const TransParams& params, const TransDestination& destination,
                                 const std::vector<CFileCmd>& commands,
                                 const QString& temp_folder_base) {
    std::lock_guard guard(lock_);
    connect_timeout_ = params.connect_timeout;
    operation_timeout_ = params.operation_timeout;
    log_format_ = params.log_format;
    retry_count_ = std::clamp(params.retry_count, 0, kMaxRetryCount);
    stop_on_error_ = params.stop_on_error;
    recv_subfolder_ = params.recv_subfolder;
    send_subfolder_ = params.send_subfolder;
    compressed_ = params.compressed;
    service_mode_ = params.service_mode;
    name_query_port_ = params.name_query_port;

    destination_ = destination;
    recv_folder_ = destination.recv_dir.isEmpty() ? params.recv_folder : destination.recv_dir;
    temp_base_ = temp_folder_base.isEmpty() ? GetTempFolderBase(QString()) : temp_folder_base;
    temp_folder_ = NextTempReceiveFolder(temp_base_, thread_id_.load());
    destination_.temp_recv_dir = temp_folder_;
    destination_.log_id = log_id_;

    param_ = HXCOMM_Param{};
    param_.hwnd = params.notify_window;
    param_.message =
        params.notify_window != 0 ? static_cast<uint32_t>(destination.notify_message) : 0;
    CopyText(param_.send_folder, sizeof param_.send_folder, params.send_folder);
    // The library receives into the temp folder; the final receive folder is kept apart in
    // recv_folder_.
    CopyText(param_.recv_folder, sizeof param_.recv_folder, temp_folder_);
    param_.show_dialog = params.show_progress ? 1 : 0;
    param_.time_set = params.adjust_time ? 1 : 0;

    if (IsNamedWireless()) {
        last_address_ = NextWirelessPlaceholder();
        CopyText(destination_.ht.ip_address, sizeof destination_.ht.ip_address, last_address_);
    } else {
        last_address_ = QString::fromLatin1(
            destination_.ht.ip_address,
            qstrnlen(destination_.ht.ip_address, sizeof destination_.ht.ip_address));
    }
    // Comes last, because each command is given the temp folder and the same-file policy set
    // above.
    SetCommandsLocked(commands);
}

void CFileTransThread::SetCommands(const std::vector<CFileCmd>& commands) {
    std::lock_guard guard(lock_);
    SetCommandsLocked(commands);
}

void CFileTransThread::SetCommandsLocked(const std::vector<CFileCmd>& commands) {
    commands_ = commands;
    for (CFileCmd& cmd : commands_) {
        cmd.temp_path = temp_folder_;
        cmd.same_file_policy = destination_.same_file_policy;
    }
}

void CFileTransThread::Cancel() {
    // Set before the library call is cancelled, so a retry loop that goes on after the cancel can
    // already see the refusal.
    refused_ = true;
    const HXCOMM_HANDLE handle = handle_.load();
    if (handle != 0) library_.Cancel(handle);
}

void CFileTransThread::EndSilently(bool force) {
    silent_ = true;
    if (force) {
        Cancel();
        // The exchange hands the handle to one caller alone, so two calls at once cannot both
        // close it here.
        const HXCOMM_HANDLE handle = handle_.exchange(0);
        if (handle != 0) library_.CloseHTHandle(handle);
        state_ = kStateNoHandle;
    }
    const pid_t tid = thread_id_.load();
    if (tid != 0 && !ended_.load()) plat::msg::PostThreadMessage(tid, WM_FTT_QUIT, 0, 0);
}

int CFileTransThread::IsConnected() {
    const HXCOMM_HANDLE handle = handle_.load();
    return handle != 0 ? library_.IsConnect(handle) : 0;
}

void CFileTransThread::MarkConnecting() {
    state_ = kStateHandle;
}

// The flag is set with the request, not at its completion: the controller marks a worker and then
// posts, and its checks over all workers count it from then on. MarkStopping does the same for the
// end of listening.
void CFileTransThread::MarkDisconnecting() {
    state_ = kStateStopping;
    disconnect_done_ = true;
}

void CFileTransThread::MarkStopping() {
    state_ = kStateStopping;
    stop_listen_done_ = true;
}

// Changes only the plain wireless type, so other cradle types stay as they are and a second call
// does nothing.
void CFileTransThread::UsePassiveListen() {
    std::lock_guard guard(lock_);
    if (destination_.ht.cradle_type == kCradleWireless) {
        destination_.ht.cradle_type = kCradleWirelessPassive;
    }
}

void CFileTransThread::ClearDoneFlags() {
    connect_done_ = false;
    disconnect_done_ = false;
    execute_done_ = false;
    listen_done_ = false;
    stop_listen_done_ = false;
}

TransDestination CFileTransThread::Destination() const {
    std::lock_guard guard(lock_);
    return destination_;
}

std::vector<CFileCmd> CFileTransThread::Commands() const {
    std::lock_guard guard(lock_);
    return commands_;
}

std::vector<FoundEntry> CFileTransThread::FoundEntries() const {
    std::lock_guard guard(lock_);
    return found_;
}

QString CFileTransThread::TerminalName() const {
    std::lock_guard guard(lock_);
    return term_name_;
}

QString CFileTransThread::TempReceiveFolder() const {
    std::lock_guard guard(lock_);
    return temp_folder_;
}

bool CFileTransThread::IsNamedWireless() const {
    std::lock_guard guard(lock_);
    return IsNamedWirelessDestination(destination_);
}

QString CFileTransThread::AddressText() const {
    std::lock_guard guard(lock_);
    const auto& ht = destination_.ht;
    // The length is bounded by the array, so an address that fills it without a closing zero is
    // not read past its end.
    return QString::fromLatin1(ht.ip_address, qstrnlen(ht.ip_address, sizeof ht.ip_address));
}

QString CFileTransThread::TerminalFolder() const {
    return TerminalFolderName(TerminalName());
}

}  // namespace hxr::transfer
