#include "transfer/core/storage_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <mutex>
#include <string>

#include "platform/path_text.h"
#include "platform/sys_error.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/storage_file.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/storage_rescue.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

constexpr mode_t kNewFileMode = 0666;

std::mutex& StorageLock() {
    static std::mutex lock;
    return lock;
}

QString Decode(const std::string& local) {
    return QFile::decodeName(local.c_str());
}

void LogError(int text, const QString& path, int error) {
    LogWrite(kLogSimple, 0, TextF(text, {path, QString::number(error)}));
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What writing the target came to: not opened (error), opened and failed (error, the target as
// it was before), or written (error 0).
struct WriteOutcome {
    bool opened = false;
    int error = 0;
    std::string path;  // the file written, or the one that failed
};

int Errno() {
    return plat::FromErrno(errno);
}

// Opens an existing target for writing without waiting on special files; only regular files
// are stored into.
UniqueFd OpenExisting(const std::string& path, int flags, struct stat& st, int& error) {
    UniqueFd fd(::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        error = Errno();
    } else if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = plat::kErrAccessDenied;
        fd.Reset();
    }
    return fd;
}

// Writes from src into a file this store created; a failed copy removes it again.
WriteOutcome FillNewFile(CreatedFile file, int src) {
    WriteOutcome w{true, 0, file.path};
    w.error = CopyStream(src, file.fd.get());
    if (w.error == 0) w.error = file.fd.Close();
    if (w.error != 0) {
        file.fd.Reset();
        ::unlink(file.path.c_str());
    }
    return w;
}

// Appends; a failed copy cuts the file back to its old length (or removes a file it made).
WriteOutcome Append(const FolderEntry& target, int src) {
    WriteOutcome w{false, 0, target.path};
    if (!target.exists) {
        UniqueFd fd(::open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC,
                           kNewFileMode));
        if (fd.valid()) return FillNewFile(CreatedFile{std::move(fd), target.path, 0}, src);
        if (errno != EEXIST) {
            w.error = Errno();
            return w;
        }
    }
    struct stat st {};
    UniqueFd fd = OpenExisting(target.path, O_APPEND, st, w.error);
    if (!fd.valid()) return w;
    w.opened = true;
    w.error = CopyStream(src, fd.get());
    if (w.error == 0) w.error = fd.Close();
    if (w.error != 0 && ::truncate(target.path.c_str(), st.st_size) != 0) {
        // The old length could not be restored; the rescue below still keeps the data.
        w.error = Errno();
    }
    return w;
}

WriteOutcome NewName(const std::string& folder, const std::string& name, const FolderEntry& target,
                     int src) {
    CreatedFile file = CreateFreshFile(folder, name, /*try_plain=*/!target.exists);
    if (!file.fd.valid()) {
        return WriteOutcome{false, file.error, file.path.empty() ? target.path : file.path};
    }
    return FillNewFile(std::move(file), src);
}

// Replaces the file in one step: the copy goes into a temporary file beside it, which is renamed
// over the old one only when complete, so a failure leaves the old file as it was.
WriteOutcome Overwrite(const std::string& folder, const FolderEntry& target, int src) {
    WriteOutcome w{false, 0, target.path};
    if (!target.exists) {
        UniqueFd fd(
            ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
        if (fd.valid()) return FillNewFile(CreatedFile{std::move(fd), target.path, 0}, src);
        if (errno != EEXIST) {
            w.error = Errno();
            return w;
        }
    }
    struct stat st {};
    if (!OpenExisting(target.path, 0, st, w.error).valid()) return w;  // may not be written
    std::string temp = folder + "/.hxr-store-XXXXXX";
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) {
        w.error = Errno();
        return w;
    }
    w.opened = true;
    // The new file keeps the old one's mode and, where allowed, its owner and group.
    if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
        if (::fchown(fd.get(), static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Not allowed: the new file is ours.
        }
    }
    if (::fchmod(fd.get(), st.st_mode & 07777) != 0) w.error = Errno();
    if (w.error == 0) w.error = CopyStream(src, fd.get());
    if (w.error == 0 && ::fsync(fd.get()) != 0) w.error = Errno();
    if (w.error == 0) w.error = fd.Close();
    if (w.error == 0 && ::rename(temp.c_str(), target.path.c_str()) != 0) w.error = Errno();
    if (w.error != 0) {
        fd.Reset();
        ::unlink(temp.c_str());
    }
    return w;
}

int NormalPolicy(int policy) {
    return policy == kSameFileAppend || policy == kSameFileOverwrite ? policy : kSameFileNewName;
}

int ActionText(int policy) {
    switch (policy) {
        case kSameFileAppend:
            return 9098;
        case kSameFileOverwrite:
            return 9100;
        default:
            return 9099;
    }
}

// Takes the source away once its data is safe; a file that is safe nowhere stays and is told.
void Settle(const QString& source, bool safe, NoticeSink* owner, StoreResult& r) {
    const std::string local = LocalPath(source);
    if (!safe) {
        const QString text = TextF(9112, {source});
        LogWrite(kLogSimple, 0, text);
        if (owner) owner->PostNotice(text);
        return;
    }
    struct stat st {};
    if (stat(local.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
        (void)::chmod(local.c_str(), (st.st_mode & 07777) | S_IWUSR);
    }
    if (::unlink(local.c_str()) != 0) {
        r.error = Errno();
        LogError(9092, source, r.error);
    }
}

StoreResult Store(const StoreRequest& rq, NoticeSink* owner) {
    StoreResult r;
    const std::string target = LocalPath(rq.target);
    const std::string folder = ParentOf(target);
    const std::string name = NameOf(target);

    FolderEntry entry;
    entry.error = rq.target_refused;
    if (entry.error == 0) {
        if (!IsDir(folder)) {
            int error = 0;
            if (!CreateFolderPath(Decode(folder), &error)) {
                r.error = error;
                LogError(9090, Decode(folder), error);
            }
        }
        entry = FindEntry(folder, name);
    }
    bool existed = entry.exists;

    UniqueFd src;
    int source_error = rq.source_refused;
    if (source_error == 0) {
        src = UniqueFd(::open(LocalPath(rq.source).c_str(), O_RDONLY | O_CLOEXEC));
        struct stat st {};
        if (!src.valid()) {
            source_error = Errno();
        } else if (fstat(src.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            source_error = plat::kErrAccessDenied;
        }
    }
    if (source_error != 0) {
        r.error = source_error;
        LogError(9089, rq.source, source_error);
        return r;
    }

    const int policy = NormalPolicy(rq.policy);
    WriteOutcome w{false, entry.error, entry.path};
    if (entry.error == 0) {
        switch (policy) {
            case kSameFileAppend:
                w = Append(entry, src.get());
                break;
            case kSameFileOverwrite:
                w = Overwrite(folder, entry, src.get());
                break;
            default:
                w = NewName(folder, name, entry, src.get());
                // Another store may have taken the name since it was looked at.
                if (w.opened && w.path != entry.path) existed = true;
                break;
        }
    }
    const QString written = w.path.empty() ? rq.target : Decode(w.path);
    bool safe = w.opened && w.error == 0;
    if (!safe) {
        r.error = w.error;
        LogError(w.opened ? 9111 : 9089, written, w.error);
        safe = RescueCopy(rq.source, Decode(name), owner);
    }
    src.Reset();
    r.stored = w.opened && w.error == 0;
    Settle(rq.source, safe, owner, r);

    if (r.stored) {
        LogWrite(
            kLogSimple, 0,
            existed ? Text(9097).arg(written, Text(ActionText(policy))) : Text(9103).arg(written));
    }
    return r;
}

}  // namespace

StoreResult StoreReceivedFile(const StoreRequest& request, NoticeSink* owner) {
    std::lock_guard lock(StorageLock());
    return Store(request, owner);
}

StoreResult StoreReceivedFile(const QString& source, const QString& target, int policy,
                              NoticeSink* owner) {
    return StoreReceivedFile(StoreRequest{source, 0, target, 0, policy}, owner);
}

}  // namespace hxr::transfer
