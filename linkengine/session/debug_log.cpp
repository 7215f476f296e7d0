// Preliminary writer (UTF-8 text); replaced by the UTF-16LE form of the session issue.
#include "linkengine/session/debug_log.h"

#include <ctime>

void DebugLog::Open(const char* path) {
    if (path) path_ = path;
    Open();
}

void DebugLog::Open() {
    Close();
    if (path_.empty()) return;
    file_ = std::fopen(path_.c_str(), "ab");
}

void DebugLog::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void DebugLog::Output(const char* text) {
    if (!file_ || !text) return;
    std::fputs(text, file_);
    std::fflush(file_);
}

void DebugLog::Output(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    Output(buf);
}

void DebugLog::OutputHex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", value);
    Output(buf);
}

void DebugLog::OutputResult(HXCOMM_RESULT r) {
    if (r == HXCOMM_OK) return Output(":OK:");
    char buf[16];
    std::snprintf(buf, sizeof buf, ":%d:", r);
    Output(buf);
}

void DebugLog::OutputDate() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buf[48];
    std::snprintf(buf, sizeof buf, "\n[%d/%d/%d %d:%d:%d] ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    Output(buf);
}

void DebugLog::LineFeed() { Output("\r\n"); }
