// Handles and connections of a worker: create and close the library handle, connect,
// disconnect, quit, and the terminal information read after a connection.
#include <sys/stat.h>

#include <cerrno>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/terminal_name_query.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace {
constexpr int kCreateLookupAttempts = 3;
constexpr int kCreateLookupWaitMs = 1000;
// Names tried before the temp folder counts as impossible to make.
constexpr int kTempFolderTries = 64;
}  // namespace

bool CFileTransThread::MakeTempFolder() {
    std::lock_guard guard(lock_);
    CreateFolderPath(temp_base_);
    for (int i = 0; i < kTempFolderTries; ++i) {
        if (::mkdir(LocalPath(temp_folder_).c_str(), 0700) == 0) return true;
        if (errno != EEXIST) return false;
        // Someone else's folder (or one left behind): never share it, take the next name.
        temp_folder_ = NextTempReceiveFolder(temp_base_, thread_id_.load());
        destination_.temp_recv_dir = temp_folder_;
        CopyText(param_.recv_folder, sizeof param_.recv_folder, temp_folder_);
        for (CFileCmd& cmd : commands_) cmd.temp_path = temp_folder_;
    }
    return false;
}

QString CFileTransThread::ResolveName(int attempts, int wait_ms) {
    const QString name = Destination().name;
    const NameQueryResult found =
        TerminalNameQuery(name_query_port_).ByName(name, attempts, wait_ms);
    LogNameQuery(found, name, log_id_);
    if (found.found) {
        std::lock_guard guard(lock_);
        last_address_ = found.address;
    }
    std::lock_guard guard(lock_);
    return last_address_;
}

bool CFileTransThread::CreateHandle(bool resolve_name) {
    if (!MakeTempFolder()) {
        LogWrite(kLogSimple, log_id_, WorkerText(9014, {Destination().name}));
        return false;
    }
    if (resolve_name && IsNamedWireless()) {
        const QString address = ResolveName(kCreateLookupAttempts, kCreateLookupWaitMs);
        std::lock_guard guard(lock_);
        CopyText(destination_.ht.ip_address, sizeof destination_.ht.ip_address, address);
    }
    HXCOMM_HTInfo ht{};
    HXCOMM_Param param{};
    {
        std::lock_guard guard(lock_);
        ht = destination_.ht;
        param = param_;
    }
    const HXCOMM_HANDLE handle = library_.CreateHTHandle(&ht, &param);
    if (handle == 0) {
        LogWrite(kLogSimple, log_id_, WorkerText(9014, {Destination().name}));
        RemoveFolderIfNoFiles(TempReceiveFolder());
        return false;
    }
    random_.seed(handle);
    handle_ = handle;
    state_ = kStateHandle;
    return true;
}

void CFileTransThread::CloseHandle() {
    state_ = kStateNoHandle;
    const HXCOMM_HANDLE handle = handle_.exchange(0);
    if (handle != 0) {
        const int closed = library_.CloseHTHandle(handle);
        if (closed != 1) {
            LogWrite(kLogDetail, log_id_, WorkerText(9016, {Destination().name}), closed);
        }
    }
    RemoveFolderIfNoFiles(TempReceiveFolder());
}

void CFileTransThread::StoreTerminalInfo(const HXCOMM_HTInfo& ht) {
    std::lock_guard guard(lock_);
    destination_.ht = ht;
    term_name_ = destination_.TermName();
}

void CFileTransThread::LogTerminalInfo() {
    const TransDestination dest = Destination();
    const int type = dest.ht.cradle_type;
    QString text = WorkerText(9019, {dest.name, dest.TermName(), QString::number(type),
                                     QString::number(dest.ht.port_no)});
    if (type == kCradleLan || type == kCradleWireless || type == kCradleWirelessPassive) {
        text += QStringLiteral(" IP:") + AddressText();
    }
    LogWrite(kLogDetail, log_id_, text);
}

void CFileTransThread::DoConnect() {
    std::lock_guard op(op_lock_);
    if (!CreateHandle()) {
        connect_done_ = true;
        Reply(WM_FTM_CONNECTED);
        return;
    }
    const QString name = Destination().name;
    const HXCOMM_HANDLE handle = handle_.load();
    LogWrite(kLogSimple, log_id_, WorkerText(9009, {name, QString::number(handle)}));
    const int timeout = ClampedTimeout(connect_timeout_);
    int result =
        Retried(RetryScope::kConnection, true, [&] { return library_.Connect(handle, timeout); });
    if (result != HXCOMM_OK) {
        last_result_ = result;
        LogWrite(kLogSimple, log_id_, WorkerText(9015, {name}), result);
        CloseHandle();
        disconnect_done_ = true;
    } else {
        state_ = kStateConnected;
        HXCOMM_HTInfo ht{};
        HXCOMM_Param param{};
        result = library_.GetHTInfo(handle, &ht, &param);
        last_result_ = result;
        if (result == HXCOMM_OK) {
            StoreTerminalInfo(ht);
            LogTerminalInfo();
            LogWrite(kLogSimple, log_id_, WorkerText(9010, {name}));
        } else {
            LogWrite(kLogDetail, log_id_, WorkerText(9020, {name}), result);
            DoDisconnect();
            CloseHandle();
            disconnect_done_ = true;
        }
    }
    connect_done_ = true;
    Reply(WM_FTM_CONNECTED);
}

int CFileTransThread::DoDisconnect() {
    state_ = kStateStopping;
    const QString name = Destination().name;
    const HXCOMM_HANDLE handle = handle_.load();
    LogWrite(kLogDetail, log_id_, WorkerText(9039, {name, QString::number(handle)}));
    const int timeout = OperationTimeout();
    const int result = Retried(RetryScope::kConnection, true, [&] {
        const int connected = library_.IsConnect(handle);
        // A negative answer is the library's word that the agent is gone: report it.
        if (connected < 0) return connected;
        if (connected == 0) return static_cast<int>(HXCOMM_OK);
        library_.Cancel(handle);
        return static_cast<int>(library_.Disconnect(handle, timeout));
    });
    if (result == HXCOMM_OK || result == HXCOMM_CANCELED) {
        LogWrite(kLogSimple, log_id_, WorkerText(9011, {name}));
    } else {
        LogWrite(kLogSimple, log_id_, WorkerText(9021, {name}), result);
    }
    return result;
}

void CFileTransThread::DoDisconnectMessage() {
    std::lock_guard op(op_lock_);
    const HXCOMM_HANDLE handle = handle_.load();
    if (handle != 0) {
        if (library_.IsConnect(handle) > 0) {
            const int result = DoDisconnect();
            if (last_result_.load() == HXCOMM_OK) last_result_ = result;
        }
        CloseHandle();
    }
    disconnect_done_ = true;
    Reply(WM_FTM_DISCONNECTED);
}

void CFileTransThread::DoQuit() {
    {
        std::lock_guard op(op_lock_);
        const HXCOMM_HANDLE handle = handle_.load();
        if (handle != 0) {
            if (library_.IsConnect(handle) > 0) DoDisconnect();
            CloseHandle();
        }
    }
    if (!silent_.load() && owner_ != nullptr) owner_->RemoveWorker(this);
    Reply(WM_FTM_THREAD_ENDED);
}

TerminalConnected CFileTransThread::OnTerminalConnected() {
    TerminalConnected out;
    out.log_id = log_id_;
    const HXCOMM_HANDLE handle = handle_.load();
    HXCOMM_HTInfo ht{};
    HXCOMM_Param param{};
    out.result = handle != 0 ? library_.GetHTInfo(handle, &ht, &param) : HXCOMM_NOTINITIALISED;
    if (out.result == HXCOMM_OK) {
        StoreTerminalInfo(ht);
        LogTerminalInfo();
    } else {
        LogWrite(kLogDetail, log_id_, WorkerText(9020, {Destination().name}), out.result);
    }
    out.term_name = TerminalName();
    return out;
}

}  // namespace hxr::transfer
