// hxrlink's file commands on one open link: several sources and a destination folder as cp
// takes them, terminal wildcards matched on the folder's listing, -r for folder trees both ways,
// "-" for standard input and output, the checks of the local side before anything is sent, and
// one error line for each failure.
#pragma once

#include <hxcomm.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/client_commands.h"
#include "tools/common/error_line.h"
#include "tools/common/tool_options.h"
#include "tools/hxrlink/api_session.h"

namespace hxlink {

class CommandRunner {
  public:
    // Listings and the terminal's name go to `out`.
    CommandRunner(ApiSession& session, const hxtools::ToolOptions& options, std::FILE* out);

    // Runs one command; each failure is written to standard error at once. The result is the
    // command's first failure (HXCOMM_OK when none).
    HXCOMM_RESULT Run(const hxtools::Command& command);
    // The first failure of this runner's life.
    const hxtools::Failure& first_failure() const { return first_; }

    // The terminal folder relative paths are taken below ("": paths are used as given).
    const std::string& cwd() const { return cwd_; }
    void set_cwd(const std::string& cwd) { cwd_ = cwd; }
    // A terminal path as a command gives it, resolved against the working folder.
    std::string Remote(const std::string& path) const;
    // The folder listing of a terminal path, for completion; false when it failed.
    bool ListFolder(const std::string& folder, std::vector<HXCOMM_FileInfo>* entries);
    // Whether a terminal path names a folder that is there (the root always is).
    bool IsFolder(const std::string& path) { return FolderExists(path); }

  private:
    struct Totals {
        size_t files = 0;
        size_t failed = 0;
        uint64_t bytes = 0;
    };

    HXCOMM_RESULT Fail(const std::string& what, const std::string& why, HXCOMM_RESULT r);
    HXCOMM_RESULT List(const std::string& path);
    HXCOMM_RESULT PutAll(const std::vector<std::string>& args);
    HXCOMM_RESULT GetAll(const std::vector<std::string>& args);
    HXCOMM_RESULT PutOne(const std::string& source, const std::string& target, Totals& t);
    HXCOMM_RESULT GetOne(const std::string& remote, const std::string& target, Totals& t);
    HXCOMM_RESULT PutTree(const std::string& folder, const std::string& target, Totals& t);
    HXCOMM_RESULT GetTree(const std::string& folder, const std::string& target, Totals& t);
    HXCOMM_RESULT PutStdin(const std::string& remote);
    HXCOMM_RESULT GetStdout(const std::string& remote);
    HXCOMM_RESULT Rename(const std::string& from, const std::string& to);
    HXCOMM_RESULT Remove(const std::string& path);
    // Whether an empty listing of `path` was an empty folder (true) or nothing (false).
    bool FolderExists(const std::string& path);
    // The entries of a folder that a pattern names ("\a\*.txt"), or the one path itself.
    HXCOMM_RESULT Expand(const std::string& path, std::vector<HXCOMM_FileInfo>* found);
    void Totals_(const char* verb, const Totals& t, double seconds) const;
    void Step(const std::string& text) const;

    ApiSession& session_;
    const hxtools::ToolOptions& options_;
    std::FILE* out_;
    std::string cwd_;
    hxtools::Failure first_;
    HXCOMM_RESULT command_result_ = HXCOMM_OK;
};

}  // namespace hxlink
