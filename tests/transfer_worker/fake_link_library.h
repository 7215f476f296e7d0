// A scripted stand-in for the communication library: each function answers from its own queue
// of results (then from a default), every call is recorded with its arguments, and FindFile /
// FindFileNext serve listings per pattern like a terminal would.
#pragma once

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "transfer/core/link_library.h"

namespace hxr::transfer::testing {

// Stands in for the library in memory, so that a test decides the results and can read afterwards
// what was called. A test loads queues, defaults, hooks and listings; the worker's calls then pass
// through Answer, which records the call, runs the hook and picks the result. Handle creation goes
// through Record instead and takes no scripted result. FindFile and FindFileNext share one listing
// position for all handles, so a new listing drops the unread rest of the previous one. Helpers
// that take the mutex must not be called while it is held.
struct LibCall {
    std::string fn;
    HXCOMM_HANDLE handle = 0;
    std::string a;  // first path, pattern or address
    std::string b;  // second path
    int timeout = 0;
    int extra = 0;  // StopRemoteServer's code
};

// PutFile stores local then remote, GetFile remote then local: a and b follow each function's own
// argument order. The strings are copied, so a record stays valid after the caller's buffers are
// gone.
inline LibCall C(std::string fn, HXCOMM_HANDLE h, std::string a = {}, std::string b = {},
                 int timeout = 0, int extra = 0) {
    return LibCall{std::move(fn), h, std::move(a), std::move(b), timeout, extra};
}

// The struct starts zeroed and at most size - 1 bytes are copied, so a longer name is cut but
// still ends in NUL. The recursive-delete test passes attribute 1 for the entry it expects to be
// descended into.
inline HXCOMM_FileInfo Entry(const std::string& name, int attribute = 2) {
    HXCOMM_FileInfo info{};
    info.attribute = attribute;
    std::strncpy(info.filename, name.c_str(), sizeof info.filename - 1);
    return info;
}

class FakeLinkLibrary : public ILinkLibrary {
  public:
    // Results per function name ("Connect", "PutFile", ...), taken in order; then defaults.
    void Script(const std::string& fn, std::vector<int> results) {
        std::lock_guard g(m_);
        // Appends: a second Script for the same function continues the queue, it does not replace
        // it.
        for (int r : results) script_[fn].push_back(r);
    }
    void SetDefault(const std::string& fn, int result) {
        std::lock_guard g(m_);
        defaults_[fn] = result;
    }
    // Runs inside the call (before its result is taken), on the worker's thread.
    void OnCall(const std::string& fn, std::function<void(const LibCall&)> hook) {
        std::lock_guard g(m_);
        hooks_[fn] = std::move(hook);
    }
    void SetListing(const std::string& pattern, std::vector<HXCOMM_FileInfo> entries) {
        std::lock_guard g(m_);
        // The key must equal the pattern that FindFile receives, trailing backslash included; an
        // unknown pattern serves an empty listing, not an error.
        listings_[pattern] = std::move(entries);
    }
    // Every listing request (the continuations too) gives a full piece of new entries.
    void SetEndlessListing(bool on) { endless_ = on; }
    void SetTerminalName(const std::string& name) {
        std::lock_guard g(m_);
        term_name_ = name;
    }
    void SetCreateFails(bool fails) { create_fails_ = fails; }
    // GetFile writes this content into the handle's receive folder.
    void SetReceivedContent(const std::string& content) {
        std::lock_guard g(m_);
        content_ = content;
    }

    std::vector<LibCall> Calls() const {
        std::lock_guard g(m_);
        return calls_;
    }
    // Calls returns a copy taken under the lock, so the loop needs no lock of its own and the
    // worker may go on recording.
    std::vector<LibCall> CallsOf(const std::string& fn) const {
        std::vector<LibCall> out;
        for (const LibCall& c : Calls())
            if (c.fn == fn) out.push_back(c);
        return out;
    }
    int CountOf(const std::string& fn) const { return static_cast<int>(CallsOf(fn).size()); }
    // The function names in call order, without the listing reads.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const LibCall& c : Calls())
            if (c.fn != "FindFileNext") out.push_back(c.fn);
        return out;
    }
    HXCOMM_HTInfo CreatedWith() const {
        std::lock_guard g(m_);
        return created_ht_;
    }
    HXCOMM_Param CreatedParam() const {
        std::lock_guard g(m_);
        return created_param_;
    }
    void ClearCalls() {
        std::lock_guard g(m_);
        calls_.clear();
    }

    HXCOMM_HANDLE CreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param) override {
        // Record locks m_ itself and std::mutex is not recursive, so the guard comes only after
        // it. A failed creation is recorded too, but leaves the stored ht and param untouched. The
        // first handle is 101.
        Record(C("CreateHTHandle", 0, ht->ip_address, param->recv_folder));
        if (create_fails_) return 0;
        std::lock_guard g(m_);
        created_ht_ = *ht;
        created_param_ = *param;
        return ++last_handle_;
    }
    int CloseHTHandle(HXCOMM_HANDLE h) override { return Answer(C("CloseHTHandle", h), 1); }
    HXCOMM_RESULT GetHTInfo(HXCOMM_HANDLE h, HXCOMM_HTInfo* ht, HXCOMM_Param* param) override {
        // The two structs are filled even when the scripted result is an error.
        const int r = Answer(C("GetHTInfo", h), 0);
        std::lock_guard g(m_);
        *ht = created_ht_;
        std::strncpy(ht->term_name, term_name_.c_str(), sizeof ht->term_name - 1);
        *param = created_param_;
        return r;
    }
    HXCOMM_RESULT Connect(HXCOMM_HANDLE h, int t) override {
        return Answer(C("Connect", h, {}, {}, t), 0);
    }
    HXCOMM_RESULT Disconnect(HXCOMM_HANDLE h, int t) override {
        return Answer(C("Disconnect", h, {}, {}, t), 0);
    }
    int IsConnect(HXCOMM_HANDLE h) override { return Answer(C("IsConnect", h), 1); }
    HXCOMM_RESULT Listen(HXCOMM_HANDLE h) override { return Answer(C("Listen", h), 0); }
    HXCOMM_RESULT StopListening(HXCOMM_HANDLE h) override {
        return Answer(C("StopListening", h), 0);
    }
    HXCOMM_RESULT Cancel(HXCOMM_HANDLE h) override { return Answer(C("Cancel", h), 0); }
    HXCOMM_RESULT PutFile(HXCOMM_HANDLE h, const char* local, const char* remote, int t,
                          int overwrite, int create) override {
        // Packs both flags into extra: overwrite 1 and create 1 give 11, overwrite 0 and create 1
        // give 1.
        return Answer(C("PutFile", h, local, remote, t, overwrite * 10 + create), 0);
    }
    HXCOMM_RESULT GetFile(HXCOMM_HANDLE h, const char* remote, const char* local, int t) override {
        const int r = Answer(C("GetFile", h, remote, local, t), 0);
        // Only a successful call leaves a file. The stream is a temporary, closed at the end of
        // the statement, so the content is written out before the worker sees the result.
        if (r == 0) {
            std::lock_guard g(m_);
            std::ofstream(std::filesystem::path(created_param_.recv_folder) / local,
                          std::ios::binary)
                << content_;
        }
        return r;
    }
    HXCOMM_RESULT FindFile(HXCOMM_HANDLE h, const char* pattern, int* count, int t) override {
        const int r = Answer(C("FindFile", h, pattern, {}, t), 0);
        std::lock_guard g(m_);
        *count = 0;
        if (r != 0) return r;
        // Like the real library: no wildcards in a path.
        if (std::strpbrk(pattern, "*?") != nullptr) return HXCOMM_INCOMPLETE;
        if (endless_) {
            piece_.clear();
            for (int i = 0; i < HXCOMM_MAX_LISTING; ++i)
                piece_.push_back(Entry("\\e\\f" + std::to_string(served_++)));
        } else {
            // An empty pattern continues the current listing, any other starts anew. current_ is a
            // copy, so a later SetListing shows only after such a restart.
            if (*pattern != '\0') {
                current_ = listings_[pattern];
                position_ = 0;
            }
            // With 2500 entries and a limit of 1000, successive calls give 1000, 1000, 500 and
            // then 0. The inner min keeps the unsigned subtraction from wrapping.
            const size_t n = std::min<size_t>(
                HXCOMM_MAX_LISTING, current_.size() - std::min(position_, current_.size()));
            piece_.assign(current_.begin() + static_cast<long>(position_),
                          current_.begin() + static_cast<long>(position_ + n));
            position_ += n;
        }
        piece_pos_ = 0;
        *count = static_cast<int>(piece_.size());
        return 0;
    }
    HXCOMM_RESULT FindFileNext(HXCOMM_HANDLE h, HXCOMM_FileInfo* info) override {
        // A scripted error does not use up an entry; the next successful call still gets it.
        const int r = Answer(C("FindFileNext", h), 0);
        std::lock_guard g(m_);
        if (r != 0) return r;
        if (piece_pos_ >= piece_.size()) return HXCOMM_FILENOTFOUND;
        *info = piece_[piece_pos_++];
        return 0;
    }
    HXCOMM_RESULT RenameFile(HXCOMM_HANDLE h, const char* from, const char* to, int t) override {
        return Answer(C("RenameFile", h, from, to, t), 0);
    }
    HXCOMM_RESULT RemoveFile(HXCOMM_HANDLE h, const char* name, int t) override {
        return Answer(C("RemoveFile", h, name, {}, t), 0);
    }
    HXCOMM_RESULT StopRemoteServer(HXCOMM_HANDLE h, HXCOMM_RESULT code, int t) override {
        return Answer(C("StopRemoteServer", h, {}, {}, t, code), 0);
    }

  private:
    void Record(const LibCall& call) {
        std::lock_guard g(m_);
        calls_.push_back(call);
    }
    // Takes the first queued result, else the default set for the function, else the fallback.
    // PutFile scripted with {5} and no default gives 5 once, then 0 from there on.
    int Answer(const LibCall& call, int fallback) {
        std::function<void(const LibCall&)> hook;
        {
            std::lock_guard g(m_);
            calls_.push_back(call);
            auto it = hooks_.find(call.fn);
            if (it != hooks_.end()) hook = it->second;
        }
        // Runs with m_ free, so a hook may call Script, Calls or the library itself without a
        // deadlock. The call is already recorded, and a result scripted by the hook can serve this
        // very call.
        if (hook) hook(call);
        std::lock_guard g(m_);
        auto& queue = script_[call.fn];
        if (!queue.empty()) {
            const int r = queue.front();
            queue.pop_front();
            return r;
        }
        auto d = defaults_.find(call.fn);
        return d != defaults_.end() ? d->second : fallback;
    }

    mutable std::mutex m_;
    std::map<std::string, std::deque<int>> script_;
    std::map<std::string, int> defaults_;
    std::map<std::string, std::function<void(const LibCall&)>> hooks_;
    std::vector<LibCall> calls_;
    std::map<std::string, std::vector<HXCOMM_FileInfo>> listings_;
    std::vector<HXCOMM_FileInfo> current_;
    size_t position_ = 0;
    std::vector<HXCOMM_FileInfo> piece_;
    size_t piece_pos_ = 0;
    bool endless_ = false;
    int served_ = 0;
    std::string term_name_ = "HT-0001";
    std::string content_ = "data";
    bool create_fails_ = false;
    HXCOMM_HANDLE last_handle_ = 100;
    HXCOMM_HTInfo created_ht_{};
    HXCOMM_Param created_param_{};
};

}  // namespace hxr::transfer::testing
