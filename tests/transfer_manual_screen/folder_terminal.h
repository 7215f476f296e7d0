// A stand-in terminal behind the library interface: its file tree is a local folder (terminal
// paths "\a\b.txt" name root/a/b.txt), files really move between it and the worker's folders.
// A test can add entries to every listing (names no file system could hold) and cut the link.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "transfer/core/link_library.h"

namespace hxr::transfer::manual_test {

// Carries out the library's calls on a local directory tree, so that a put, get, rename or remove
// can be checked on disk afterwards. Calls that act on files pass through Count, which adds to a
// tally and refuses them once the link is cut; Local then turns the terminal path into a path
// below the root, and Folder gives the local folder stored for the handle. FindFile fills one
// listing shared by all handles and FindFileNext takes entries off its front, so a listing has to
// be read out before another begins. The mutex guards the shared members, while file contents are
// copied outside it.
class FolderTerminal final : public ILinkLibrary {
  public:
    explicit FolderTerminal(QString root) : root_(std::move(root)) {}

    // Entries added to every listing (name below the listed folder, folder flag).
    void AddListed(const QString& name, bool folder = false) {
        std::lock_guard hold(lock_);
        extra_.push_back({name, folder});
    }
    // From now on every call fails as a link that went down.
    void Cut() {
        std::lock_guard hold(lock_);
        gone_ = true;
    }
    // Attempts are counted, not successes: a call refused after Cut still adds one. A name that
    // was not counted yet gives 0 and leaves the map unchanged.
    int Calls(const char* what) const {
        std::lock_guard hold(lock_);
        auto it = calls_.find(what);
        return it == calls_.end() ? 0 : it->second;
    }

    HXCOMM_HANDLE CreateHTHandle(HXCOMM_HTInfo*, HXCOMM_Param* param) override {
        std::lock_guard hold(lock_);
        // The counter is raised before use, so the first handle is 1 and not 0. The parameters are
        // stored as a struct copy under that handle for Folder to look up later.
        params_[++next_] = param ? *param : HXCOMM_Param{};
        return next_;
    }
    int CloseHTHandle(HXCOMM_HANDLE handle) override {
        std::lock_guard hold(lock_);
        return params_.erase(handle) ? 1 : 0;
    }
    HXCOMM_RESULT GetHTInfo(HXCOMM_HANDLE, HXCOMM_HTInfo*, HXCOMM_Param*) override {
        return HXCOMM_OK;
    }
    HXCOMM_RESULT Connect(HXCOMM_HANDLE, int) override { return Count("connect"); }
    HXCOMM_RESULT Disconnect(HXCOMM_HANDLE, int) override { return HXCOMM_OK; }
    int IsConnect(HXCOMM_HANDLE) override {
        std::lock_guard hold(lock_);
        return gone_ ? 0 : 1;
    }
    HXCOMM_RESULT Listen(HXCOMM_HANDLE) override { return HXCOMM_REFUSED; }
    HXCOMM_RESULT StopListening(HXCOMM_HANDLE) override { return HXCOMM_OK; }
    HXCOMM_RESULT Cancel(HXCOMM_HANDLE) override { return HXCOMM_OK; }

    HXCOMM_RESULT PutFile(HXCOMM_HANDLE handle, const char* local, const char* remote, int, int,
                          int createfolder) override {
        if (const HXCOMM_RESULT r = Count("put"); r != HXCOMM_OK) return r;
        QString source = QString::fromUtf8(local);
        // An absolute path is opened as it stands, which lets files from outside the send folder
        // be sent; a bare name is looked up in the folder given when the handle was created.
        if (QFileInfo(source).isRelative()) source = Folder(handle, false) + source;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) return HXCOMM_FILENOTFOUND;
        const QString target = Local(remote);
        // Without the flag a missing parent folder stays missing, and the open below then fails
        // with HXCOMM_NOTCREATEFOLDER.
        if (createfolder) QDir().mkpath(QFileInfo(target).path());
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly)) return HXCOMM_NOTCREATEFOLDER;
        out.write(in.readAll());
        return HXCOMM_OK;
    }
    HXCOMM_RESULT GetFile(HXCOMM_HANDLE handle, const char* remote, const char* local,
                          int) override {
        if (const HXCOMM_RESULT r = Count("get"); r != HXCOMM_OK) return r;
        QFile in(Local(remote));
        if (!in.open(QIODevice::ReadOnly)) return HXCOMM_FILENOTFOUND;
        // Unlike in PutFile, the local name is appended to the receive folder in every case, even
        // if it is absolute.
        QFile out(Folder(handle, true) + QString::fromUtf8(local));
        if (!out.open(QIODevice::WriteOnly)) return HXCOMM_OTHER;
        out.write(in.readAll());
        return HXCOMM_OK;
    }
    HXCOMM_RESULT FindFile(HXCOMM_HANDLE, const char* pattern, int* count, int) override {
        if (const HXCOMM_RESULT r = Count("list"); r != HXCOMM_OK) return r;
        QString folder = QString::fromUtf8(pattern);
        // Entries are stored with their full folder, so "\sub" and "\sub\" must both give
        // "\sub\f.txt".
        if (!folder.endsWith(u'\\')) folder += u'\\';
        const QDir dir(Local(folder.toUtf8().constData()));
        if (!dir.exists()) return HXCOMM_FILENOTFOUND;
        // The lock is taken this late because Count locks the same non-recursive mutex; holding it
        // across that call would deadlock.
        std::lock_guard hold(lock_);
        listing_.clear();
        for (const QFileInfo& e :
             dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            listing_.push_back({folder + e.fileName(), e.isDir()});
        }
        // The added entries follow the real ones whatever folder is listed, and nothing on disk
        // backs them.
        for (const Listed& e : extra_) listing_.push_back({folder + e.name, e.folder});
        *count = static_cast<int>(listing_.size());
        return HXCOMM_OK;
    }
    HXCOMM_RESULT FindFileNext(HXCOMM_HANDLE, HXCOMM_FileInfo* info) override {
        std::lock_guard hold(lock_);
        // The end of a listing is reported as HXCOMM_FILENOTFOUND. The link flag is not looked at,
        // so a listing begun before Cut can still be read to its end.
        if (listing_.empty()) return HXCOMM_FILENOTFOUND;
        *info = HXCOMM_FileInfo{};
        info->attribute = listing_.front().folder ? 1 : 2;
        const QByteArray name = listing_.front().name.toUtf8();
        // The struct was zeroed above and one byte is held back, so an overlong name is cut but
        // still ends in a zero byte.
        std::strncpy(info->filename, name.constData(), sizeof info->filename - 1);
        listing_.erase(listing_.begin());
        return HXCOMM_OK;
    }
    HXCOMM_RESULT RenameFile(HXCOMM_HANDLE, const char* from, const char* to, int) override {
        if (const HXCOMM_RESULT r = Count("rename"); r != HXCOMM_OK) return r;
        // QFile::rename does not overwrite, so an existing target gives the same result as a
        // missing source.
        return QFile::rename(Local(from), Local(to)) ? HXCOMM_OK : HXCOMM_FILENOTFOUND;
    }
    HXCOMM_RESULT RemoveFile(HXCOMM_HANDLE, const char* name, int) override {
        if (const HXCOMM_RESULT r = Count("remove"); r != HXCOMM_OK) return r;
        const QString path = Local(name);
        // rmdir takes only an empty folder, so the caller has to remove the contents first.
        if (QFileInfo(path).isDir()) return QDir().rmdir(path) ? HXCOMM_OK : HXCOMM_OTHER;
        return QFile::remove(path) ? HXCOMM_OK : HXCOMM_FILENOTFOUND;
    }
    HXCOMM_RESULT StopRemoteServer(HXCOMM_HANDLE, HXCOMM_RESULT, int) override { return HXCOMM_OK; }

  private:
    struct Listed {
        QString name;
        bool folder = false;
    };

    // Must be called without lock_ held, as it takes the lock itself.
    HXCOMM_RESULT Count(const char* what) {
        std::lock_guard hold(lock_);
        ++calls_[what];
        return gone_ ? HXCOMM_NETDOWN : HXCOMM_OK;
    }
    QString Local(const char* terminal) const {
        QString path = QString::fromUtf8(terminal);
        path.replace(u'\\', u'/');
        return root_ + u'/' + path;
    }
    QString Folder(HXCOMM_HANDLE handle, bool receive) {
        std::lock_guard hold(lock_);
        const HXCOMM_Param& p = params_[handle];
        QString folder = QString::fromUtf8(receive ? p.recv_folder : p.send_folder);
        // Callers append a file name directly, so the separator has to be there.
        if (!folder.endsWith(u'/')) folder += u'/';
        return folder;
    }

    const QString root_;
    mutable std::mutex lock_;
    std::map<HXCOMM_HANDLE, HXCOMM_Param> params_;
    HXCOMM_HANDLE next_ = 0;
    std::vector<Listed> extra_;
    std::vector<Listed> listing_;
    std::map<std::string, int> calls_;
    // No method sets this back, so a cut lasts as long as the object.
    bool gone_ = false;
};

}  // namespace hxr::transfer::manual_test
