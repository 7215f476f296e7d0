// Command lists: the six kinds, listings with their continuation, recursive delete, and the
// end of an automatic run that failed.
#include <QByteArray>
#include <cstring>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/storage_file.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/storage_job.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace {

// A listing of 1000 entries (a full piece) has more to come.
constexpr int kFullListingPiece = HXCOMM_MAX_LISTING;

QByteArray Bytes(const QString& text) {
    return text.toUtf8();
}

bool EndsWithSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

QString WithoutTrailingSeparators(QString path) {
    while (path.size() > 1 && EndsWithSeparator(path)) path.chop(1);
    return path;
}

// The folder part of a terminal pattern, with its trailing "\".
QString ListedPrefix(const QString& pattern) {
    const qsizetype cut = pattern.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : pattern.left(cut + 1);
}

QString EntryName(const HXCOMM_FileInfo& info) {
    return QString::fromUtf8(info.filename,
                             static_cast<qsizetype>(strnlen(info.filename, sizeof info.filename)));
}

// The last component of a name that may use either separator.
QString LastComponent(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString FolderPart(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

bool HasWildcard(const QString& text) {
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// '*' and '?' of a terminal pattern, ignoring case ("*.*" also matches names without a dot).
bool WildcardMatch(QStringView pattern, QStringView name) {
    if (pattern == u"*.*") return true;
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

bool SameTerminalName(QString a, QString b) {
    a.replace(QLatin1Char('/'), QLatin1Char('\\'));
    b.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return WithoutTrailingSeparators(a).compare(WithoutTrailingSeparators(b),
                                                Qt::CaseInsensitive) == 0;
}

}  // namespace

void CFileTransThread::DoExecute() {
    std::lock_guard op(op_lock_);
    std::vector<CFileCmd> cmds;
    {
        std::lock_guard guard(lock_);
        found_.clear();
        cmds = commands_;
    }
    abort_ = false;
    bool ran_any = false;
    int last_ran = HXCOMM_OK;
    int first_error = HXCOMM_OK;
    size_t next = 0;
    while (next < cmds.size() && !abort_ && !refused_.load()) {
        CFileCmd& cmd = cmds[next++];
        cmd.error_code = 0;
        const int result = RunCommand(cmd);
        ran_any = true;
        last_ran = result;
        cmd.success = result == HXCOMM_OK ? 1 : 0;
        if (result == HXCOMM_OK) continue;
        cmd.error_code = result;
        if (first_error == HXCOMM_OK) first_error = result;
        if (stop_on_error_ && next < cmds.size()) {
            LogWrite(kLogSimple, log_id_, Text(9102));
            break;
        }
    }
    for (; next < cmds.size(); ++next) cmds[next].success = 0;

    if (first_error != HXCOMM_OK && owner_ != nullptr && owner_->IsAutoExecute()) {
        library_.StopRemoteServer(handle_.load(), first_error, OperationTimeout());
        LogWrite(kLogSimple, log_id_, Text(9113));
    }
    {
        std::lock_guard guard(lock_);
        commands_ = std::move(cmds);
    }
    // The result of the last command that ran, not of one skipped after a failure.
    if (ran_any) last_result_ = last_ran;
    execute_done_ = true;
    Reply(WM_FTM_EXECUTED);
}

int CFileTransThread::RunCommand(CFileCmd& cmd) {
    switch (cmd.kind) {
        case kCmdSend:
            return RunSend(cmd);
        case kCmdReceive:
            return RunReceive(cmd);
        case kCmdRename:
            return RunRename(cmd);
        case kCmdDelete:
            return RunDelete(cmd);
        case kCmdList:
            return RunList(cmd);
        case kCmdCheck:
            return library_.IsConnect(handle_.load()) > 0 ? HXCOMM_OK : HXCOMM_NETDOWN;
        default:
            return HXCOMM_INCOMPLETE;
    }
}

int CFileTransThread::RunSend(CFileCmd& cmd) {
    // The terminal's folder is one plain entry below the send folder, whatever its name holds.
    const QString terminal = send_subfolder_ ? TerminalFolder() : QString();
    const QString local = terminal.isEmpty() ? cmd.local_file_name
                                             : terminal + QLatin1Char('/') + cmd.local_file_name;
    const QString& remote = cmd.remote_file_name;
    LogWrite(kLogDetail, log_id_, WorkerText(9083, {local, remote}));
    const QByteArray local_bytes = Bytes(local);
    const QByteArray remote_bytes = Bytes(remote);
    const HXCOMM_HANDLE handle = handle_.load();
    const int timeout = OperationTimeout();
    const int result = Retried(RetryScope::kCommand, true, [&] {
        return library_.PutFile(handle, local_bytes.constData(), remote_bytes.constData(), timeout,
                                1, 1);
    });
    if (result == HXCOMM_OK) {
        LogWrite(kLogSimple, log_id_, WorkerText(compressed_ ? 115 : 9000, {local, remote}));
    } else {
        LogWrite(kLogSimple, log_id_, WorkerText(compressed_ ? 117 : 9004, {local, remote}),
                 result);
    }
    return result;
}

int CFileTransThread::RunReceive(CFileCmd& cmd) {
    const QString& remote = cmd.remote_file_name;
    const QString local =
        cmd.local_file_name.isEmpty() ? LastComponent(remote) : cmd.local_file_name;
    QString folder = recv_folder_;
    if (!folder.isEmpty() && !EndsWithSeparator(folder)) folder += QLatin1Char('/');
    const QString terminal = recv_subfolder_ ? TerminalFolder() : QString();
    if (!terminal.isEmpty()) folder += terminal + QLatin1Char('/');
    cmd.recv_dir = folder + FolderPart(local);
    cmd.temp_path = TempReceiveFolder();

    // The library writes into the temp folder under one plain name; the folder part of the local
    // name only chooses the target below the receive folder.
    const QString temp_name =
        QString::fromStdString(SafeComponent(Bytes(LastComponent(local)).toStdString()));
    LogWrite(kLogDetail, log_id_, WorkerText(9084, {remote, local}));
    const QByteArray local_bytes = Bytes(temp_name);
    const QByteArray remote_bytes = Bytes(remote);
    const HXCOMM_HANDLE handle = handle_.load();
    const int timeout = OperationTimeout();
    const int result = Retried(RetryScope::kCommand, true, [&] {
        return library_.GetFile(handle, remote_bytes.constData(), local_bytes.constData(), timeout);
    });
    if (result != HXCOMM_OK) {
        LogWrite(kLogSimple, log_id_, WorkerText(compressed_ ? 118 : 9005, {remote, local}),
                 result);
        return result;
    }
    LogWrite(kLogSimple, log_id_, WorkerText(compressed_ ? 116 : 9001, {remote}));
    CFileCmd work = cmd;
    work.local_file_name = temp_name;
    StoreCommandReceive(work, owner_ != nullptr ? owner_->StorageNotices() : nullptr);
    // A store that failed rescued the file or left it with a notice: the transfer itself
    // succeeded, the store's error stays on the command.
    cmd.error_code = work.error_code;
    return HXCOMM_OK;
}

int CFileTransThread::RunRename(CFileCmd& cmd) {
    const QString& from = cmd.remote_file_name;
    const QString& to = cmd.new_file;
    LogWrite(kLogDetail, log_id_, WorkerText(9085, {from, to}));
    const QByteArray from_bytes = Bytes(from);
    const QByteArray to_bytes = Bytes(to);
    const HXCOMM_HANDLE handle = handle_.load();
    const int timeout = OperationTimeout();
    const int result = Retried(RetryScope::kCommand, false, [&] {
        return library_.RenameFile(handle, from_bytes.constData(), to_bytes.constData(), timeout);
    });
    if (result == HXCOMM_OK) {
        LogWrite(kLogSimple, log_id_, WorkerText(9002, {from, to}));
    } else {
        LogWrite(kLogSimple, log_id_, WorkerText(9006, {from}), result);
    }
    return result;
}

int CFileTransThread::RunDelete(CFileCmd& cmd) {
    const QString& name = cmd.remote_file_name;
    LogWrite(kLogDetail, log_id_, WorkerText(9086, {name}));
    int result = HXCOMM_OK;
    if (EndsWithSeparator(name)) {
        result = DeleteTree(WithoutTrailingSeparators(name), 0);
    } else {
        const QByteArray bytes = Bytes(name);
        const HXCOMM_HANDLE handle = handle_.load();
        const int timeout = OperationTimeout();
        result = Retried(RetryScope::kCommand, false,
                         [&] { return library_.RemoveFile(handle, bytes.constData(), timeout); });
        // A folder named without a trailing separator that the terminal would not remove (it
        // holds entries): its kind comes from the parent's listing, then it goes as a tree.
        if (result != HXCOMM_OK && !abort_ && !refused_.load() && IsTerminalFolder(name)) {
            result = DeleteTree(WithoutTrailingSeparators(name), 0);
        }
    }
    if (result == HXCOMM_OK) {
        LogWrite(kLogSimple, log_id_, WorkerText(9003, {name}));
    } else {
        LogWrite(kLogSimple, log_id_, WorkerText(9007, {name}), result);
    }
    return result;
}

// Contents first (folders depth first), then the folder; the first failure ends it.
int CFileTransThread::DeleteTree(const QString& folder, int depth) {
    if (depth > kMaxDeleteDepth) return HXCOMM_INCOMPLETE;
    std::vector<FoundEntry> entries;
    int result = ListFolder(folder + QLatin1Char('\\'), entries);
    if (result != HXCOMM_OK) return result;
    const HXCOMM_HANDLE handle = handle_.load();
    const int timeout = OperationTimeout();
    for (const FoundEntry& entry : entries) {
        if (entry.info.attribute == 1) {
            result = DeleteTree(WithoutTrailingSeparators(entry.name), depth + 1);
        } else {
            const QByteArray bytes = Bytes(entry.name);
            result = Retried(RetryScope::kCommand, false, [&] {
                return library_.RemoveFile(handle, bytes.constData(), timeout);
            });
        }
        if (result != HXCOMM_OK) return result;
    }
    const QByteArray bytes = Bytes(folder);
    return Retried(RetryScope::kCommand, false,
                   [&] { return library_.RemoveFile(handle, bytes.constData(), timeout); });
}

// True when the parent folder's listing shows name as a folder (kind 1).
bool CFileTransThread::IsTerminalFolder(const QString& name) {
    const QString parent = FolderPart(name);
    // No folder part: there is no parent to list (an empty pattern would continue a listing).
    if (parent.isEmpty() || HasWildcard(parent)) return false;
    std::vector<FoundEntry> entries;
    if (ListFolder(parent, entries) != HXCOMM_OK) return false;
    for (const FoundEntry& e : entries) {
        if (e.info.attribute == 1 && SameTerminalName(e.name, name)) return true;
    }
    return false;
}

int CFileTransThread::RunList(CFileCmd& cmd) {
    const QString& pattern = cmd.remote_file_name;
    LogWrite(kLogDetail, log_id_, WorkerText(9081, {pattern}));
    std::vector<FoundEntry> entries;
    const int result = ListMatching(pattern, entries);
    if (result != HXCOMM_OK) LogWrite(kLogSimple, log_id_, WorkerText(9081, {pattern}), result);
    std::lock_guard guard(lock_);
    found_ = std::move(entries);
    return result;
}

// The library takes no wildcards: a pattern whose last component holds one lists its folder and
// keeps the matching names. Wildcards in a folder component cannot be listed.
int CFileTransThread::ListMatching(const QString& pattern, std::vector<FoundEntry>& out) {
    const QString folder = FolderPart(pattern);
    const QString last = LastComponent(pattern);
    if (HasWildcard(folder)) return HXCOMM_INCOMPLETE;
    if (!HasWildcard(last)) return ListFolder(pattern, out);
    std::vector<FoundEntry> all;
    const int result = ListFolder(folder.isEmpty() ? QStringLiteral("\\") : folder, all);
    for (FoundEntry& e : all) {
        if (WildcardMatch(last, LastComponent(WithoutTrailingSeparators(e.name)))) {
            out.push_back(std::move(e));
        }
    }
    return result;
}

// Only direct children of the listed folder are kept. A full piece asks for the next one with
// an empty pattern; a terminal that never stops is cut off after kMaxListingEntries.
int CFileTransThread::ListFolder(const QString& pattern, std::vector<FoundEntry>& out) {
    const QString prefix = ListedPrefix(pattern);
    // A folder named without its trailing separator lists its contents below it.
    const QString inside = EndsWithSeparator(pattern) ? prefix : pattern + QLatin1Char('\\');
    const HXCOMM_HANDLE handle = handle_.load();
    const int timeout = ClampedTimeout(kListingTimeout);
    QByteArray current = Bytes(pattern);
    int total = 0;
    for (;;) {
        int count = 0;
        const int result = Retried(RetryScope::kCommand, true, [&] {
            count = 0;
            return library_.FindFile(handle, current.constData(), &count, timeout);
        });
        if (result != HXCOMM_OK) return result;
        for (int i = 0; i < count; ++i) {
            HXCOMM_FileInfo info{};
            const int next = library_.FindFileNext(handle, &info);
            if (next == HXCOMM_FILENOTFOUND) break;
            if (next != HXCOMM_OK) return next;
            ++total;
            const QString name = EntryName(info);
            const QString rest =
                name.startsWith(inside, Qt::CaseInsensitive)   ? name.mid(inside.size())
                : name.startsWith(prefix, Qt::CaseInsensitive) ? name.mid(prefix.size())
                                                               : name;
            if (rest.contains(QLatin1Char('\\'))) continue;
            out.push_back(FoundEntry{info, name});
        }
        if (count < kFullListingPiece) return HXCOMM_OK;
        if (total >= kMaxListingEntries) return HXCOMM_INCOMPLETE;
        current.clear();
    }
}

}  // namespace hxr::transfer
