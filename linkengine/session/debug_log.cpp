#include "linkengine/session/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/codepage.h"

namespace {

constexpr std::string_view kMark16("\xFF\xFE", 2);
constexpr std::string_view kMark8("\xEF\xBB\xBF", 3);

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReadAll(int fd, std::string* out) {
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out->append(buf, static_cast<size_t>(n));
    }
}

std::string Utf16Bytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Text of an old log without the UTF-16LE mark, as UTF-16LE bytes with the mark.
std::string ToMarkedUtf16(std::string_view old) {
    std::string body;
    if (old.substr(0, kMark8.size()) == kMark8) {
        auto c = plat::cp::ToUtf16("UTF-8", old.substr(kMark8.size()));
        if (c) body = Utf16Bytes(c->text);
    } else if (old.find('\0') != std::string_view::npos) {
        // Text in a local code page holds no NUL bytes: this is UTF-16LE that lost its mark.
        body = std::string(old);
        if (body.size() % 2) body.push_back('\0');
    } else {
        auto c = plat::cp::ToUtf16(plat::cp::LocalCp(), old);
        if (!c) c = plat::cp::ToUtf16("UTF-8", old);
        if (c) body = Utf16Bytes(c->text);
    }
    return std::string(kMark16) + body;
}

// Makes sure the file at `path` exists and starts with the UTF-16LE mark.
bool PrepareFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) return false;
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return errno == EEXIST && PrepareFile(path);
        bool ok = WriteAll(fd, kMark16);
        return ::close(fd) == 0 && ok;
    }
    std::string old;
    bool read_ok = ReadAll(fd, &old);
    struct stat st {};
    mode_t mode = (::fstat(fd, &st) == 0) ? (st.st_mode & 07777) : 0644;
    ::close(fd);
    if (!read_ok) return false;
    if (old.substr(0, kMark16.size()) == kMark16) return true;
    if (old.empty()) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = WriteAll(fd, kMark16);
        return ::close(fd) == 0 && ok;
    }

    // Converted beside the log and moved over it in one step, so an interrupted conversion
    // leaves the old file whole.
    const std::string tmp = path + "_tmp__";
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, ToMarkedUtf16(old)) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

void DebugLog::Open(const char* path) {
    if (path) {
        const std::lock_guard<std::mutex> hold(lock_);
        path_ = path;
    }
    Open();
}

void DebugLog::Open() {
    const std::lock_guard<std::mutex> hold(lock_);
    CloseLocked();
    if (path_.empty()) return;
    if (!PrepareFile(path_)) return;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

void DebugLog::Close() {
    const std::lock_guard<std::mutex> hold(lock_);
    CloseLocked();
}

void DebugLog::CloseLocked() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool DebugLog::IsOpen() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return fd_ >= 0;
}

void DebugLog::Output(const char* text) {
    if (!text || !IsOpen()) return;
    std::u16string wide;
    if (auto c = plat::cp::ToUtf16(plat::cp::LocalCp(), text)) {
        wide = std::move(c->text);
    } else {
        for (const char* p = text; *p; ++p)
            wide.push_back(static_cast<unsigned char>(*p) < 0x80 ? *p : u'?');
    }
    if (wide.size() > kMaxChars) {
        size_t keep = kMaxChars;
        // Never keep half of a surrogate pair.
        if (wide[keep - 1] >= 0xD800 && wide[keep - 1] <= 0xDBFF) --keep;
        wide.resize(keep);
    }
    const std::lock_guard<std::mutex> hold(lock_);
    if (fd_ >= 0) WriteAll(fd_, Utf16Bytes(wide));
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
    if (!IsOpen()) return;
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buf[80];
    std::snprintf(buf, sizeof buf, "\n[%d/%d/%d %d:%d:%d] ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    Output(buf);
}

void DebugLog::LineFeed() {
    Output("\r\n");
}
