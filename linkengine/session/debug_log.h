// The session's debug log: a UTF-16LE text file written line by line and flushed at once.
#pragma once

#include <cstdio>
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
    // Reopens the remembered path.
    void Open();
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    void Output(const char* text);
    void Output(int value);                // "%d"
    void OutputHex(unsigned value);        // "0x%x"
    void OutputResult(HXCOMM_RESULT r);    // ":OK:" or ":%d:"
    void OutputDate();                     // "\n[y/m/d h:m:s] " in local time
    void LineFeed();                       // "\r\n"

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};
