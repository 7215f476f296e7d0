// The session's debug log: a UTF-16LE text file with its byte-order mark, written piece by piece
// and flushed at once (each piece is one write to the file). A stop from another thread may log
// while the session reopens the file: the descriptor is only used under the log's lock.
#pragma once

#include <mutex>
#include <string>

#include "linkengine/session/records.h"

class DebugLog {
  public:
    DebugLog() = default;
    ~DebugLog() { Close(); }
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    // Remembers the path (when not null) and opens it; an empty path means no log.
    void Open(const char* path);
    // Reopens the remembered path. A new file starts with the UTF-16LE mark; an old one without
    // it (text in the local code page, or in UTF-8 with its mark) is converted in place first,
    // through "<path>_tmp__". When that conversion fails the old file stays as it was and no log
    // is written.
    void Open();
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

    // Texts are in the local code page; at most 259 UTF-16 characters of each are written.
    void Output(const char* text);
    void Output(int value);              // "%d"
    void OutputHex(unsigned value);      // "0x%x"
    void OutputResult(HXCOMM_RESULT r);  // ":OK:" or ":%d:"
    void OutputDate();                   // "\n[y/m/d h:m:s] " in local time
    void LineFeed();                     // "\r\n"

    static constexpr size_t kMaxChars = 259;

  private:
    void CloseLocked();

    std::string path_;
    mutable std::mutex lock_;
    int fd_ = -1;
};
