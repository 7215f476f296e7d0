#include "tools/hxrlink/agent_log.h"

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace hxlink {

namespace {

constexpr char kLogFolder[] = "_log";

}  // namespace

AgentLog::AgentLog(std::string file, std::string port_name)
    : file_(std::move(file)), port_name_(std::move(port_name)) {}

std::string AgentLog::Prepare() {
    if (file_.empty()) return {};
    std::error_code ec;
    folder_ = fs::absolute(kLogFolder, ec);
    if (ec) return "cannot find the current folder";
    if (fs::is_directory(folder_, ec)) {
        // A log left by an earlier run would be continued.
        fs::remove(folder_ / (port_name_ + ".log"), ec);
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
    const fs::path written = folder_ / (port_name_ + ".log");
    std::string error;
    if (!fs::exists(written, ec)) {
        error = "the agent wrote no log";
    } else {
        fs::rename(written, file_, ec);
        if (ec) {
            // Another file system: copy, then remove the original.
            ec.clear();
            fs::copy_file(written, file_, fs::copy_options::overwrite_existing, ec);
            if (ec) error = "cannot write \"" + file_ + "\": " + ec.message();
            fs::remove(written, ec);
        }
    }
    if (made_folder_) fs::remove(folder_, ec);  // only when empty
    folder_.clear();
    return error;
}

}  // namespace hxlink
