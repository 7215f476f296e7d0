/*
 * Turns a listen job or a receive command into a store request and hands it to StoreReceivedFile.
 * Source and target are resolved separately, each below its own folder, and a listen job may put
 * the terminal's folder in between. A refused name does not stop the request: its error travels
 * beside a readable path, so that the store can log it and still rescue the data of a refused
 * target.
 */
#include "transfer/core/storage_job.h"

#include <QFile>
#include <string>

#include "platform/path_map.h"
#include "platform/sys_error.h"
#include "transfer/core/storage_file.h"
#include "transfer/core/storage_folders.h"

namespace hxr::transfer {
namespace {

struct Resolved {
    int error = 0;
    std::string path;
};

// name below folder; a name that leaves it, or names the folder itself, is refused.
Resolved Below(const std::string& folder, const std::string& name) {
    // The receive root of the map stands for whichever folder is passed in, so the temp folder is
    // confined by the same rules.
    const PathMap map(std::string(), folder, /*confine=*/true);
    MappedPath m = map.Map(name, PathRoot::kReceive);
    if (m.ok() && m.path == map.Folder(PathRoot::kReceive)) m.error = plat::kErrInvalidName;
    return Resolved{m.error, std::move(m.path)};
}

QString Decode(const std::string& local) {
    return QFile::decodeName(local.c_str());
}

void SetSource(StoreRequest& rq, const std::string& temp, const std::string& name) {
    const Resolved source = Below(temp, name);
    rq.source_refused = source.error;
    // The plain joined path of a refused name serves as log text; the store does not open it while
    // source_refused is nonzero.
    rq.source = Decode(source.error == 0 ? source.path : temp + name);
}

void SetTarget(StoreRequest& rq, const std::string& folder, const std::string& name) {
    const Resolved target = Below(folder, name);
    rq.target_refused = target.error;
    rq.target = Decode(target.error == 0 ? target.path : folder + name);
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

QString TerminalFolderName(const QString& term_name) {
    // Returns early because SafeComponent would turn an empty name into "_" and so create a folder
    // for it.
    if (term_name.isEmpty()) return {};
    return QString::fromStdString(SafeComponent(Utf8(term_name)));
}

StoreRequest ListenJobRequest(const StorageJob& job) {
    const TransDestination& d = job.destination;
    StoreRequest rq;
    rq.policy = d.same_file_policy;
    const std::string name = Utf8(job.file_name);
    SetSource(rq, LocalFolder(d.temp_recv_dir), name);

    std::string folder = LocalFolder(d.recv_dir);
    const QString terminal = d.exist_sub_recv_dir ? TerminalFolderName(d.TermName()) : QString();
    if (!terminal.isEmpty()) {
        // The terminal's folder is looked up without case as well; being one plain entry, it
        // cannot lead outside.
        const Resolved sub = Below(folder, Utf8(terminal));
        folder = sub.error == 0 ? sub.path + "/" : folder + Utf8(terminal) + "/";
        // Returns before SetTarget, which would overwrite the terminal folder's error with the
        // result for the file name.
        if (sub.error != 0) {
            rq.target_refused = sub.error;
            rq.target = Decode(folder + name);
            return rq;
        }
    }
    SetTarget(rq, folder, name);
    return rq;
}

StoreRequest CommandReceiveRequest(const CFileCmd& cmd) {
    StoreRequest rq;
    rq.policy = cmd.same_file_policy;
    const std::string name = LocalPath(cmd.local_file_name);
    SetSource(rq, LocalFolder(cmd.temp_path), name);
    // For "a/b.txt" the source is looked up as "a/b.txt" below the temp folder, while the target
    // takes just "b.txt".
    SetTarget(rq, LocalFolder(cmd.recv_dir), NameOf(name));
    return rq;
}

StoreResult StoreListenJob(const StorageJob& job, NoticeSink* owner) {
    return StoreReceivedFile(ListenJobRequest(job), owner);
}

StoreResult StoreCommandReceive(CFileCmd& cmd, NoticeSink* owner) {
    const StoreResult r = StoreReceivedFile(CommandReceiveRequest(cmd), owner);
    // Can be nonzero although the file was stored, when removing the source failed afterwards; the
    // returned stored flag tells the two cases apart.
    cmd.error_code = r.error;
    return r;
}

}  // namespace hxr::transfer
