// A scripted library for controller tests: every destination (by port number) has queues of
// results for connect and listen, a connection flag and a terminal name; unscripted calls
// succeed. Calls come from several worker threads at once.
#pragma once

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hxcomm.h"
#include "transfer/core/link_library.h"

namespace hxr::transfer::controller_test {

// Plays the communication library for the controller's workers: it hands out numbered handles,
// answers from tables kept by port, and counts the calls for later checks. CreateHTHandle ties a
// handle to its port in open_, and the calls that depend on a port look it up there. Connect and
// Disconnect keep the flag that IsConnect reports, and a test may change that flag in the middle
// of a run. One mutex guards all the tables; Port and Next expect the caller to hold it, while
// Count takes it itself.
struct CreatedHandle {
    HXCOMM_HANDLE handle = 0;
    int port = 0;
    uint32_t hwnd = 0;
    uint32_t message = 0;
    std::string recv_folder;
};

class FakeLibrary final : public ILinkLibrary {
  public:
    // Scripting (before the run).
    void ScriptConnect(int port, std::vector<int> results) {
        std::lock_guard hold(lock_);
        // Results are appended, so a second call for the same port extends its script.
        for (int r : results) connect_[port].push_back(r);
    }
    void ScriptListen(int port, std::vector<int> results) {
        std::lock_guard hold(lock_);
        for (int r : results) listen_[port].push_back(r);
    }
    void RefuseHandle(int port) {
        std::lock_guard hold(lock_);
        refuse_handle_[port] = true;
    }
    void SetConnected(int port, bool on) {
        std::lock_guard hold(lock_);
        connected_[port] = on;
    }

    // Inspection.
    std::vector<CreatedHandle> Created() const {
        // Returns a copy made under the lock, so a test can walk the list while workers still
        // create handles.
        std::lock_guard hold(lock_);
        return created_;
    }
    int Calls(const std::string& name) const {
        std::lock_guard hold(lock_);
        // A name that was never called gives 0 and adds no entry.
        const auto it = calls_.find(name);
        return it == calls_.end() ? 0 : it->second;
    }
    int OpenHandles() const {
        std::lock_guard hold(lock_);
        // Handles not closed yet; 0 after a run means that each one created was given back.
        return static_cast<int>(open_.size());
    }

    HXCOMM_HANDLE CreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param) override {
        std::lock_guard hold(lock_);
        ++calls_["CreateHTHandle"];
        // A port without an entry reads as false, so creation is allowed by default. A refused
        // call is counted but leaves nothing in created_.
        if (refuse_handle_[ht->port_no]) return 0;
        // Counting up first makes the first handle 1 and keeps 0 for a refusal.
        const HXCOMM_HANDLE h = ++next_;
        open_[h] = ht->port_no;
        // The caller's values are copied, and the record stays after the handle is closed.
        created_.push_back(CreatedHandle{h, ht->port_no, param->hwnd, param->message,
                                         std::string(param->recv_folder)});
        return h;
    }
    int CloseHTHandle(HXCOMM_HANDLE handle) override {
        std::lock_guard hold(lock_);
        ++calls_["CloseHTHandle"];
        // Closing an unknown handle, or the same one twice, gives 0 but is still counted.
        return open_.erase(handle) ? 1 : 0;
    }
    HXCOMM_RESULT GetHTInfo(HXCOMM_HANDLE handle, HXCOMM_HTInfo* ht, HXCOMM_Param*) override {
        std::lock_guard hold(lock_);
        ++calls_["GetHTInfo"];
        const std::string name = "HT-" + std::to_string(Port(handle));
        // The copy below brings no terminator, so the zeroed field supplies it. Port 1 gives
        // "HT-1".
        std::memset(ht->term_name, 0, sizeof ht->term_name);
        std::memcpy(ht->term_name, name.data(), name.size());
        return HXCOMM_OK;
    }
    HXCOMM_RESULT Connect(HXCOMM_HANDLE handle, int) override {
        std::lock_guard hold(lock_);
        ++calls_["Connect"];
        const int r = Next(connect_, Port(handle));
        // A failed connect leaves the flag as it was.
        if (r == 0) connected_[Port(handle)] = true;
        return r;
    }
    HXCOMM_RESULT Disconnect(HXCOMM_HANDLE handle, int) override {
        std::lock_guard hold(lock_);
        ++calls_["Disconnect"];
        connected_[Port(handle)] = false;
        return HXCOMM_OK;
    }
    int IsConnect(HXCOMM_HANDLE handle) override {
        std::lock_guard hold(lock_);
        ++calls_["IsConnect"];
        return connected_[Port(handle)] ? 1 : 0;
    }
    HXCOMM_RESULT Listen(HXCOMM_HANDLE handle) override {
        std::lock_guard hold(lock_);
        ++calls_["Listen"];
        return Next(listen_, Port(handle));
    }
    HXCOMM_RESULT StopListening(HXCOMM_HANDLE) override { return Count("StopListening"); }
    HXCOMM_RESULT Cancel(HXCOMM_HANDLE) override { return Count("Cancel"); }
    // The file calls succeed without touching the disk.
    HXCOMM_RESULT PutFile(HXCOMM_HANDLE, const char*, const char*, int, int, int) override {
        return Count("PutFile");
    }
    HXCOMM_RESULT GetFile(HXCOMM_HANDLE, const char*, const char*, int) override {
        return Count("GetFile");
    }
    // Reports success with a count of 0, so a search finds no files.
    HXCOMM_RESULT FindFile(HXCOMM_HANDLE, const char*, int* count, int) override {
        *count = 0;
        return Count("FindFile");
    }
    HXCOMM_RESULT FindFileNext(HXCOMM_HANDLE, HXCOMM_FileInfo*) override {
        return Count("FindFileNext");
    }
    HXCOMM_RESULT RenameFile(HXCOMM_HANDLE, const char*, const char*, int) override {
        return Count("RenameFile");
    }
    HXCOMM_RESULT RemoveFile(HXCOMM_HANDLE, const char*, int) override {
        return Count("RemoveFile");
    }
    HXCOMM_RESULT StopRemoteServer(HXCOMM_HANDLE, HXCOMM_RESULT, int) override {
        return Count("StopRemoteServer");
    }

  private:
    // Locks by itself, so a caller must not hold lock_: the mutex is not recursive.
    HXCOMM_RESULT Count(const std::string& name) {
        std::lock_guard hold(lock_);
        ++calls_[name];
        return HXCOMM_OK;
    }
    int Port(HXCOMM_HANDLE handle) const {
        const auto it = open_.find(handle);
        // A closed or unknown handle maps to -1.
        return it == open_.end() ? -1 : it->second;
    }
    static int Next(std::map<int, std::deque<int>>& script, int port) {
        auto& q = script[port];
        if (q.empty()) return HXCOMM_OK;
        const int r = q.front();
        // A script of -318, 0 gives -318 on the first call and 0 on every later one; a single -315
        // is returned each time.
        if (q.size() > 1) q.pop_front();  // the last result repeats
        return r;
    }

    // Mutable because the const inspection methods lock it too.
    mutable std::mutex lock_;
    HXCOMM_HANDLE next_ = 0;
    std::map<HXCOMM_HANDLE, int> open_;
    std::map<int, std::deque<int>> connect_, listen_;
    std::map<int, bool> connected_, refuse_handle_;
    std::vector<CreatedHandle> created_;
    std::map<std::string, int> calls_;
};

}  // namespace hxr::transfer::controller_test
