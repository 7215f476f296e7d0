/*
 * Carries out parsed commands on one open session. Run checks the terminal paths of a command,
 * then hands it to the method for its verb, which breaks it into single requests: local and remote
 * folders are walked, wildcards are matched against listings, and standard input and output pass
 * through a scratch file. Failures go through Fail, which prints them and keeps the first one,
 * while a Totals record is handed down through the walks to count files and bytes. After a failure
 * the loops over several files go on only with keep_going set and the session still connected.
 */
#include "tools/hxrlink/command_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "linkengine/records/text_util.h"
#include "tools/common/listing_text.h"
#include "tools/common/remote_path.h"

namespace fs = std::filesystem;

namespace hxlink {

namespace {

using hxtools::Command;

constexpr char kLeavesRoot[] = "the path would leave the terminal's folder";
constexpr char kNotOnTerminal[] = "no such file or folder on the terminal";

// The name field may be full without a terminating zero, so its size bounds the length.
std::string EntryName(const HXCOMM_FileInfo& e) {
    return std::string(e.filename, strnlen(e.filename, sizeof e.filename));
}

// GetAll builds entries of its own with the same mark: 1 for a folder, 2 for a file.
bool IsFolderEntry(const HXCOMM_FileInfo& e) {
    return e.attribute == 1;
}

// Callers test why, not result, to see whether there is a problem, so a problem must always carry
// a text.
struct LocalProblem {
    std::string why;  // empty: none
    HXCOMM_RESULT result = HXCOMM_OK;
};

LocalProblem Problem(std::string why, HXCOMM_RESULT r) {
    return LocalProblem{std::move(why), r};
}

// Turns a system error into the wording and result code of the tool. The subject is added in
// brackets: ENOENT with "/tmp/x" gives "no such file or folder (/tmp/x)"; callers pass an empty
// one when their own message already names the file.
LocalProblem FromErrno(int error, const std::string& subject) {
    const std::string of = subject.empty() ? "" : " (" + subject + ")";
    switch (error) {
        case ENOENT:
            return Problem("no such file or folder" + of, HXCOMM_FILENOTFOUND);
        case ENOTDIR:
            return Problem("not a folder" + of, HXCOMM_FILENOTFOUND);
        case EACCES:
        case EPERM:
            return Problem("permission denied" + of, HXCOMM_OTHER);
        case ENOSPC:
            return Problem("no space left on the PC" + of, HXCOMM_BIGDATA);
        default:
            return Problem(std::strerror(error) + of, HXCOMM_OTHER);
    }
}

// Why a local file cannot be sent.
LocalProblem SourceProblem(const std::string& path, bool folder_ok) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder and needs -r as well.
    if (::stat(path.c_str(), &st) != 0) return FromErrno(errno, "");
    if (S_ISDIR(st.st_mode) && !folder_ok) {
        return Problem("is a directory (-r sends a folder)", HXCOMM_INCOMPLETE);
    }
    if (::access(path.c_str(), R_OK) != 0) return FromErrno(errno, "");
    return {};
}

// Why a received file cannot be written at `target`.
LocalProblem TargetProblem(const std::string& target, bool overwrite) {
    // The parent is examined first, so a missing or locked folder is reported as such. The target
    // needs a folder part: a bare "a.txt" has an empty parent, which stat answers with ENOENT.
    const fs::path parent = fs::path(target).parent_path();
    struct stat st {};
    if (::stat(parent.c_str(), &st) != 0) {
        return errno == ENOENT ? Problem("no such folder " + parent.string(), HXCOMM_FILENOTFOUND)
                               : FromErrno(errno, parent.string());
    }
    if (!S_ISDIR(st.st_mode))
        return Problem("not a folder: " + parent.string(), HXCOMM_FILENOTFOUND);
    // Making a file in a folder takes both write and search permission on it.
    if (::access(parent.c_str(), W_OK | X_OK) != 0) return FromErrno(errno, parent.string());
    // lstat looks at the link itself: a link that points nowhere still counts as an existing file,
    // and a link to a folder is not taken for a directory.
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Problem("is a directory", HXCOMM_INCOMPLETE);
        if (!overwrite)
            return Problem("the file exists already (--no-overwrite)", HXCOMM_NOTOVERWRITE);
    }
    return {};
}

// The last name of a local path, also when it ends in a separator: "/data/photos/" has an empty
// filename, so the name comes from its parent path "/data/photos" and is "photos". Normalising
// first resolves dots, so "a/b/.." gives "a".
std::string LocalName(const std::string& path) {
    return fs::path(path).lexically_normal().filename().string().empty()
               ? fs::path(path).lexically_normal().parent_path().filename().string()
               : fs::path(path).lexically_normal().filename().string();
}

// A folder of its own for a file that passes through standard input or output.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "hxrlink-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, hence the copy into path_ only
        // afterwards. On failure path_ stays empty, which users of the class have to test before
        // building a file name on it.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Copies until fread returns nothing, which happens at the end of the data and on a read error
// alike; ferror tells them apart. The final fflush brings out a write error that buffering had
// held back, such as a full disk.
bool CopyStream(std::FILE* from, std::FILE* to) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, from)) > 0;) {
        if (std::fwrite(buf, 1, n, to) != n) return false;
    }
    return std::ferror(from) == 0 && std::fflush(to) == 0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

CommandRunner::CommandRunner(ApiSession& session, const hxtools::ToolOptions& options,
                             std::FILE* out)
    : session_(session), options_(options), out_(out) {}

std::string CommandRunner::Remote(const std::string& path) const {
    // Without a current folder the path goes on as typed.
    return cwd_.empty() ? path : hxtools::RemoteResolve(cwd_, path);
}

// Reports one failure and returns its result, so callers can end with "return Fail(...)". Two
// records keep the first failure: command_result_, which Run clears for each command, and first_,
// which Run leaves alone. With keep_going later failures are printed too but change neither.
HXCOMM_RESULT CommandRunner::Fail(const std::string& what, const std::string& why,
                                  HXCOMM_RESULT r) {
    const hxtools::Failure f{what, why, r};
    hxtools::PrintFailure("hxrlink", f);
    if (first_.result == HXCOMM_OK) first_ = f;
    if (command_result_ == HXCOMM_OK) command_result_ = r;
    return r;
}

void CommandRunner::Step(const std::string& text) const {
    if (options_.verbose) std::fprintf(stderr, "hxrlink: %s\n", text.c_str());
}

// Arguments are checked in full before the first request, so one bad path in a long command stops
// it before anything is sent. The handlers index a[0] and a[1] directly, so a command must come
// with the number of arguments its verb needs.
HXCOMM_RESULT CommandRunner::Run(const Command& c) {
    command_result_ = HXCOMM_OK;
    const auto& a = c.args;
    // The session is already open here, so connect only prints the name it learned.
    if (c.verb == "connect") {
        std::fprintf(out_, "%s\n", session_.terminal_name().c_str());
        std::fflush(out_);
        return HXCOMM_OK;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // put's sources are local paths; every other argument of these commands is a
        // terminal path, except get's destination.
        const bool local = (c.verb == "put" && i + 1 < a.size()) ||
                           (c.verb == "get" && i > 0 && i + 1 == a.size());
        // In "put a b dir" only dir is checked here, in "get x y" only x, and in "get x" x itself,
        // since a lone argument is no destination. The path is resolved first, because a relative
        // one can only be judged from the current folder.
        if (!local && c.verb != "stop" && hxtools::LeavesRoot(Remote(a[i]))) {
            return Fail(c.verb + " " + a[i], kLeavesRoot, HXCOMM_INCOMPLETE);
        }
        if (local || c.verb == "stop") continue;
        if (const std::string why = hxtools::CodePageProblem(a[i]); !why.empty()) {
            return Fail(c.verb + " " + a[i], why, HXCOMM_INCOMPLETE);
        }
    }
    if (c.verb == "ls") return List(Remote(a[0]));
    if (c.verb == "put") return PutAll(a);
    if (c.verb == "get") return GetAll(a);
    if (c.verb == "mv") return Rename(Remote(a[0]), Remote(a[1]));
    if (c.verb == "rm") return Remove(Remote(a[0]));
    if (c.verb == "stop") {
        // The code sent is the parsed stop_code; a[0] serves only the message.
        const HXCOMM_RESULT r = session_.Stop(c.stop_code);
        return r == HXCOMM_OK ? r : Fail("stop " + a[0], "", r);
    }
    return Fail(c.verb, "unknown command", HXCOMM_INCOMPLETE);
}

bool CommandRunner::ListFolder(const std::string& folder, std::vector<HXCOMM_FileInfo>* entries) {
    return session_.List(hxtools::RemoteJoin(folder, ""), entries) == HXCOMM_OK;
}

// Looks for the name among the folder entries of the folder above, because listing the path itself
// cannot tell an empty folder from a missing one. The root has no folder above and counts as
// existing without a request. A failed listing counts as not existing.
bool CommandRunner::FolderExists(const std::string& path) {
    const std::string bare = hxtools::WithoutTrailingSeparator(path);
    if (hxtools::IsRemoteRoot(bare)) return true;
    std::string parent = hxtools::RemoteFolder(bare);
    if (parent.empty()) parent = "\\";
    std::vector<HXCOMM_FileInfo> entries;
    if (session_.List(parent, &entries) != HXCOMM_OK) return false;
    const std::string name = hxtools::RemoteName(bare);
    return std::any_of(entries.begin(), entries.end(), [&](const HXCOMM_FileInfo& e) {
        return IsFolderEntry(e) && hxtools::NameMatches(name, hxtools::RemoteName(EntryName(e)));
    });
}

// Lists the folder part and keeps the entries whose last name matches the pattern. A wildcard in
// the folder part gives HXCOMM_INCOMPLETE without a request, which both callers turn into their
// own message. No match is still HXCOMM_OK with an empty vector, so callers must check for that.
HXCOMM_RESULT CommandRunner::Expand(const std::string& path, std::vector<HXCOMM_FileInfo>* found) {
    found->clear();
    std::string folder = hxtools::RemoteFolder(path);
    if (hxtools::HasWildcard(folder)) return HXCOMM_INCOMPLETE;
    // A name without a folder is looked up in the root, and "C:" becomes "C:\" so that the root of
    // the drive is listed.
    if (folder.empty() || folder.back() == ':') folder += '\\';
    std::vector<HXCOMM_FileInfo> entries;
    const HXCOMM_RESULT r = session_.List(folder, &entries);
    if (r != HXCOMM_OK) return r;
    const std::string pattern = hxtools::RemoteName(path);
    for (const HXCOMM_FileInfo& e : entries) {
        if (hxtools::NameMatches(pattern, hxtools::RemoteName(EntryName(e)))) found->push_back(e);
    }
    return HXCOMM_OK;
}

HXCOMM_RESULT CommandRunner::List(const std::string& path) {
    std::vector<HXCOMM_FileInfo> entries;
    const bool pattern = hxtools::HasWildcard(path);
    const HXCOMM_RESULT r = pattern ? Expand(path, &entries) : session_.List(path, &entries);
    if (r == HXCOMM_INCOMPLETE && pattern) {
        return Fail("ls " + path, "wildcards only in the last name", r);
    }
    if (r != HXCOMM_OK) return Fail("ls " + path, "", r);
    for (const HXCOMM_FileInfo& e : entries) {
        std::fprintf(out_, "%s\n", hxtools::ListingLine(e, EntryName(e)).c_str());
    }
    std::fflush(out_);
    // The terminal answers a missing path and an empty folder alike: an empty answer is
    // checked against the listing of the folder above.
    if (entries.empty() && (pattern || !FolderExists(path))) {
        return Fail("ls " + path,
                    pattern ? "no match on the terminal" : "not found on the terminal",
                    HXCOMM_FILENOTFOUND);
    }
    return HXCOMM_OK;
}

// Sends one file and counts it once in t, as sent or as failed.
HXCOMM_RESULT CommandRunner::PutOne(const std::string& source, const std::string& target,
                                    Totals& t) {
    const std::string what = "put " + source + " to " + target;
    Step(what);
    // A name taken from a local file may hold what the terminal cannot.
    if (const std::string why = hxtools::CodePageProblem(target); !why.empty()) {
        ++t.failed;
        return Fail(what, why, HXCOMM_INCOMPLETE);
    }
    struct stat st {};
    // A size that cannot be read counts as 0 bytes; the request that follows decides whether the
    // file can be sent.
    const uint64_t size = ::stat(source.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    const HXCOMM_RESULT r = session_.Put(source, target, options_.create_folder);
    if (r != HXCOMM_OK) {
        ++t.failed;
        return Fail(what, "", r);
    }
    ++t.files;
    t.bytes += size;
    return HXCOMM_OK;
}

// Sends the files of a local folder, going down into its subfolders. Only files are sent: an empty
// folder causes no request and so does not appear on the terminal.
HXCOMM_RESULT CommandRunner::PutTree(const std::string& folder, const std::string& target,
                                     Totals& t) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // The folder is read to its end before anything is sent, so a read error stops it before the
    // first file, and sorting gives a repeatable order.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(*it);
    }
    if (ec) return Fail("put " + folder, FromErrno(ec.value(), "").why, HXCOMM_OTHER);
    std::sort(entries.begin(), entries.end());
    HXCOMM_RESULT first = HXCOMM_OK;
    for (const fs::directory_entry& e : entries) {
        const std::string name = e.path().filename().string();
        const std::string to = hxtools::RemoteJoin(target, name);
        HXCOMM_RESULT r = HXCOMM_OK;
        // Both tests follow links. What is neither a folder nor a regular file, such as a socket
        // or a pipe, is passed over and counts as no failure.
        if (e.is_directory(ec)) {
            r = PutTree(e.path().string(), to, t);
        } else if (e.is_regular_file(ec)) {
            r = PutOne(e.path().string(), to, t);
        }
        if (r != HXCOMM_OK && first == HXCOMM_OK) first = r;
        // With keep_going a subtree that had a failure still returns it, and the walk goes on with
        // the next entry. Once the session is lost every further request would fail, so the walk
        // ends then in either case.
        if (r != HXCOMM_OK && (!options_.keep_going || !session_.connected())) return r;
    }
    return first;
}

// The input is first stored whole in a scratch file, because the session sends files by path. That
// file bears the last name of the terminal path, so a path ending in a separator is refused.
HXCOMM_RESULT CommandRunner::PutStdin(const std::string& remote) {
    const std::string what = "put - to " + remote;
    if (remote.empty() || hxtools::IsSeparator(remote.back())) {
        return Fail(what, "standard input needs a terminal file name", HXCOMM_INCOMPLETE);
    }
    ScratchFolder scratch;
    if (scratch.path().empty()) return Fail(what, "no folder for temporary files", HXCOMM_OTHER);
    const fs::path file = scratch.path() / hxtools::RemoteName(remote);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return Fail(what, FromErrno(errno, file.string()).why, HXCOMM_OTHER);
    const bool copied = CopyStream(stdin, f);
    // fclose stands first so that it runs even after a failed copy. The file has to be closed
    // before Put, or its last buffered bytes might not be on disk when the agent reads it.
    if (std::fclose(f) != 0 || !copied)
        return Fail(what, "cannot read standard input", HXCOMM_OTHER);
    const HXCOMM_RESULT r = session_.Put(file.string(), remote, options_.create_folder);
    return r == HXCOMM_OK ? r : Fail(what, "", r);
}

// The last argument is the terminal destination, all before it are local sources. With several
// sources or -r the destination is a folder, and each source keeps its own last name below it; for
// a single file PutTarget works out the target.
HXCOMM_RESULT CommandRunner::PutAll(const std::vector<std::string>& args) {
    const std::vector<std::string> sources(args.begin(), args.end() - 1);
    const std::string dest = Remote(args.back());
    // "-" means standard input only as the single source without -r; otherwise it is looked up as
    // a local file of that name.
    if (sources.size() == 1 && sources[0] == "-" && !options_.recursive) return PutStdin(dest);
    const bool many = sources.size() > 1 || options_.recursive;
    const std::string send = hxtools::AbsoluteFolder(options_.send_folder);
    const auto start = std::chrono::steady_clock::now();
    Totals t;
    HXCOMM_RESULT first = HXCOMM_OK;
    for (const std::string& s : sources) {
        const std::string source = hxtools::PutSource(send, s);
        HXCOMM_RESULT r = HXCOMM_OK;
        // A folder passes this check only with -r, so the tree branch below is reached only then.
        if (const LocalProblem p = SourceProblem(source, options_.recursive); !p.why.empty()) {
            ++t.failed;
            r = Fail("put " + s, p.why, p.result);
        } else if (fs::is_directory(source)) {
            r = PutTree(source, hxtools::RemoteJoin(dest, LocalName(source)), t);
        } else {
            const std::string target =
                many ? hxtools::RemoteJoin(dest, LocalName(source)) : hxtools::PutTarget(s, dest);
            r = PutOne(source, target, t);
        }
        if (r != HXCOMM_OK && first == HXCOMM_OK) first = r;
        if (r != HXCOMM_OK && (!options_.keep_going || !session_.connected())) break;
    }
    if (many) Totals_("sent", t, Seconds(start));
    return first;
}

// The local target is checked before the request, so a file that could not be written is never
// asked of the terminal.
HXCOMM_RESULT CommandRunner::GetOne(const std::string& remote, const std::string& target,
                                    Totals& t) {
    const std::string what = "get " + remote + " to " + target;
    Step(what);
    if (const LocalProblem p = TargetProblem(target, options_.get_overwrite); !p.why.empty()) {
        ++t.failed;
        return Fail(what, p.why, p.result);
    }
    const HXCOMM_RESULT r = session_.Get(remote, target);
    if (r != HXCOMM_OK) {
        ++t.failed;
        return Fail(what, r == HXCOMM_FILENOTFOUND ? kNotOnTerminal : "", r);
    }
    std::error_code ec;
    ++t.files;
    t.bytes += fs::file_size(target, ec);
    return HXCOMM_OK;
}

HXCOMM_RESULT CommandRunner::GetTree(const std::string& folder, const std::string& target,
                                     Totals& t) {
    std::vector<HXCOMM_FileInfo> entries;
    const std::string listed = hxtools::RemoteJoin(folder, "");
    // The listing comes before the local folder is made, so a failed listing leaves no new folder
    // behind. An empty terminal folder does get its local one, and a folder that exists already is
    // simply used.
    const HXCOMM_RESULT r = session_.List(listed, &entries);
    if (r != HXCOMM_OK) return Fail("get " + listed, "", r);
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec)
        return Fail("get " + listed + " to " + target, FromErrno(ec.value(), "").why, HXCOMM_OTHER);
    HXCOMM_RESULT first = HXCOMM_OK;
    for (const HXCOMM_FileInfo& e : entries) {
        // An entry may carry a path; only its last name is joined to the terminal folder and to
        // the local one, so both sides keep the same tree.
        const std::string name = hxtools::RemoteName(EntryName(e));
        const std::string from = hxtools::RemoteJoin(folder, name);
        const std::string to = (fs::path(target) / name).string();
        const HXCOMM_RESULT one = IsFolderEntry(e) ? GetTree(from, to, t) : GetOne(from, to, t);
        if (one != HXCOMM_OK && first == HXCOMM_OK) first = one;
        if (one != HXCOMM_OK && (!options_.keep_going || !session_.connected())) return one;
    }
    return first;
}

// The file is received whole before the first byte is written, so a failed transfer puts nothing
// on standard output. The fixed name "data" keeps the local file independent of what the terminal
// name holds.
HXCOMM_RESULT CommandRunner::GetStdout(const std::string& remote) {
    const std::string what = "get " + remote + " to -";
    ScratchFolder scratch;
    if (scratch.path().empty()) return Fail(what, "no folder for temporary files", HXCOMM_OTHER);
    const fs::path file = scratch.path() / "data";
    const HXCOMM_RESULT r = session_.Get(remote, file.string());
    if (r != HXCOMM_OK) return Fail(what, r == HXCOMM_FILENOTFOUND ? kNotOnTerminal : "", r);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    const bool copied = f && CopyStream(f, stdout);
    if (f) std::fclose(f);
    return copied ? HXCOMM_OK : Fail(what, "cannot write standard output", HXCOMM_OTHER);
}

// One plain source without -r goes to a single local file and prints no totals: "get x" and "get x
// y" end there. "get *.txt" takes the receive folder as its destination, and "get a b c" puts a
// and b into c. The last of several arguments is local, so a wildcard in it does not make a
// pattern.
HXCOMM_RESULT CommandRunner::GetAll(const std::vector<std::string>& args) {
    const std::string recv = hxtools::AbsoluteFolder(options_.recv_folder);
    const bool pattern = std::any_of(args.begin(), args.end() - (args.size() > 1 ? 1 : 0),
                                     [](const std::string& a) { return hxtools::HasWildcard(a); });
    if (args.size() <= 2 && !pattern && !options_.recursive) {
        const std::string remote = Remote(args[0]);
        const std::string local = args.size() > 1 ? args[1] : std::string();
        if (local == "-") return GetStdout(remote);
        Totals t;
        return GetOne(remote, hxtools::GetTarget(recv, args[0], local), t);
    }
    // Several sources, a pattern or a tree: the last argument (if any) is a local folder.
    std::vector<std::string> sources(args.begin(), args.end() - (args.size() > 1 ? 1 : 0));
    const std::string dest = args.size() > 1 ? hxtools::PutSource(recv, args.back()) : recv;
    std::error_code ec;
    // The destination has to exist before any request is made; GetTree creates folders below it.
    if (!fs::is_directory(dest, ec)) {
        return Fail("get to " + dest, fs::exists(dest, ec) ? "not a folder" : "no such folder",
                    HXCOMM_FILENOTFOUND);
    }
    const auto start = std::chrono::steady_clock::now();
    Totals t;
    HXCOMM_RESULT first = HXCOMM_OK;
    for (const std::string& s : sources) {
        const std::string remote = Remote(s);
        std::vector<HXCOMM_FileInfo> matches;
        HXCOMM_RESULT r = HXCOMM_OK;
        if (hxtools::HasWildcard(remote)) {
            r = Expand(remote, &matches);
            if (r == HXCOMM_INCOMPLETE) {
                r = Fail("get " + s, "wildcards only in the last name", r);
            } else if (r != HXCOMM_OK) {
                r = Fail("get " + s, "", r);
            } else if (matches.empty()) {
                r = Fail("get " + s, "no match on the terminal", HXCOMM_FILENOTFOUND);
            }
        } else {
            HXCOMM_FileInfo self{};
            // A source without wildcards becomes an entry of its own, so the loop below handles
            // both kinds. Only -r spends a listing on finding out whether it is a folder; without
            // it the source is asked for as a file.
            self.attribute = options_.recursive && FolderExists(remote) ? 1 : 2;
            hxr::CopyText(self.filename, hxtools::WithoutTrailingSeparator(remote).c_str());
            matches.push_back(self);
        }
        for (const HXCOMM_FileInfo& m : matches) {
            if (r != HXCOMM_OK && (!options_.keep_going || !session_.connected())) break;
            // The whole entry name serves as the terminal path here, while GetTree joins the last
            // name to the folder it listed.
            const std::string from = EntryName(m);
            const std::string to = (fs::path(dest) / hxtools::RemoteName(from)).string();
            if (IsFolderEntry(m) && !options_.recursive) continue;  // a pattern picks files
            const HXCOMM_RESULT one = IsFolderEntry(m) ? GetTree(from, to, t) : GetOne(from, to, t);
            // r keeps the first failure of this source, first that of the whole command.
            if (one != HXCOMM_OK && r == HXCOMM_OK) r = one;
        }
        if (r != HXCOMM_OK && first == HXCOMM_OK) first = r;
        if (r != HXCOMM_OK && (!options_.keep_going || !session_.connected())) break;
    }
    Totals_("received", t, Seconds(start));
    return first;
}

HXCOMM_RESULT CommandRunner::Rename(const std::string& from, const std::string& to) {
    const HXCOMM_RESULT r = session_.Rename(from, to);
    if (r == HXCOMM_OK) return r;
    return Fail("mv " + from + " to " + to, r == HXCOMM_FILENOTFOUND ? kNotOnTerminal : "", r);
}

// When removing fails for another reason than a missing path, the path is listed to see whether it
// is a folder with something in it. That only improves the message: the result stays that of the
// remove request.
HXCOMM_RESULT CommandRunner::Remove(const std::string& path) {
    const HXCOMM_RESULT r = session_.Remove(path);
    if (r == HXCOMM_OK) return r;
    std::string why = r == HXCOMM_FILENOTFOUND ? kNotOnTerminal : "";
    if (r != HXCOMM_FILENOTFOUND && session_.connected()) {
        std::vector<HXCOMM_FileInfo> inside;
        if (session_.List(hxtools::RemoteJoin(path, ""), &inside) == HXCOMM_OK && !inside.empty()) {
            why = "the folder is not empty";
        }
    }
    return Fail("rm " + path, why, r);
}

// Three files of 5,242,880 bytes together and one failure in 2 s print "hxrlink: 3 files sent, 1
// failed, 5.0 MiB in 2.0 s". The line goes to standard error, apart from the listings, and is left
// out when nothing was counted.
void CommandRunner::Totals_(const char* verb, const Totals& t, double seconds) const {
    if (options_.quiet || t.files + t.failed == 0) return;
    std::string failed;
    if (t.failed > 0) failed = ", " + std::to_string(t.failed) + " failed";
    std::fprintf(stderr, "hxrlink: %zu file%s %s%s, %.1f MiB in %.1f s\n", t.files,
                 t.files == 1 ? "" : "s", verb, failed.c_str(),
                 static_cast<double>(t.bytes) / (1024.0 * 1024.0), seconds);
}

}  // namespace hxlink
