#include "tools/hxrlink/agent_log.h"

#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace hxlink {

namespace {

constexpr char kLogFolder[] = "_log";

}  // namespace

AgentLog::AgentLog(std::string file) : file_(std::move(file)) {}

std::string AgentLog::Prepare() {
    if (file_.empty()) return {};
    std::error_code ec;
    folder_ = fs::absolute(kLogFolder, ec);
    if (ec) return "cannot find the current folder";
    if (fs::is_directory(folder_, ec)) {
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code time_ec;
            before_[it->path()] = it->last_write_time(time_ec);
        }
        return {};
    }
    if (!fs::create_directory(folder_, ec) || ec) {
        return "cannot make the log folder \"" + folder_.string() + "\"";
    }
    made_folder_ = true;
    return {};
}

std::string AgentLog::Collect() {
    if (file_.empty() || folder_.empty()) return {};
    std::error_code ec;
    // The run's log: the newest file that is new or changed since Prepare.
    std::optional<fs::path> written;
    fs::file_time_type newest{};
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        if (e.path().extension() != ".log") continue;
        std::error_code time_ec;
        const fs::file_time_type t = e.last_write_time(time_ec);
        const auto old = before_.find(e.path());
        if (old != before_.end() && old->second == t) continue;
        if (!written || t > newest) {
            written = e.path();
            newest = t;
        }
    }
    std::string error;
    if (!written) {
        error = "the agent wrote no log";
    } else {
        fs::rename(*written, file_, ec);
        if (ec) {
            // Another file system: copy, then remove the original.
            ec.clear();
            fs::copy_file(*written, file_, fs::copy_options::overwrite_existing, ec);
            if (ec) error = "cannot write \"" + file_ + "\": " + ec.message();
            fs::remove(*written, ec);
        }
    }
    if (made_folder_) fs::remove(folder_, ec);  // only when empty
    folder_.clear();
    return error;
}

}  // namespace hxlink
