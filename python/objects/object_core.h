// The shared inside of a client or server object: owner thread, stored properties, and the
// event thread that owns the hidden window and makes every library call of the object.
#pragma once

#include <hxcomm.h>

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "event_queue.h"
#include "hxrcomm_objects.h"
#include "platform/msg_api.h"

namespace hxrcomm::detail {

// The hidden window's notification message.
inline constexpr uint32_t kNotifyMessage = 34002;

class Core : public std::enable_shared_from_this<Core> {
  public:
    explicit Core(ObjectKind kind);
    virtual ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    ObjectKind kind() const { return kind_; }
    uint64_t id() const { return id_; }
    bool closed() const { return closed_; }

    // Owner thread and not closed; else the refusal naming member.
    Outcome Check(std::string_view member) const;
    // Check, then kBusy while Connect/Listen is true.
    Outcome CheckPut(std::string_view member) const;

    // Runs task on the event thread (started when needed) and waits for it.
    Outcome Run(const std::function<void()>& task);
    // Queues task for the event thread without waiting (nothing when it is not running).
    void Post(std::function<void()> task);
    // Closes the handle and the window on the event thread, ends it, drops queued events.
    void Shutdown();

    // Event thread: queues an event for the owner; at_dispatch runs just before its handler.
    void Raise(int dispid, std::vector<EventArg> args, std::function<void(Core&)> at_dispatch = {});
    // Event thread: the handling of one notification (the window's or an at-once failure).
    virtual void OnNotify(uint64_t code, int64_t value) = 0;
    // Event thread: closes the library handle when there is one.
    void CloseHandle();
    // Event thread: a new handle from the stored records, the old one closed first.
    void NewHandle();

    // Stored properties; guarded by mu (the event thread reads them for its calls).
    mutable std::mutex mu;
    HXCOMM_HTInfo ht{};
    HXCOMM_Param param{};
    int timeout = 10;
    std::string term_name;
    // Connect or Listen; owner thread only.
    bool active = false;

    // Event thread only.
    HXCOMM_HANDLE handle = 0;
    plat::msg::HWND hwnd = 0;

  private:
    bool StartThread();
    void ThreadMain(std::promise<bool>* started);
    void RunTasks();

    const ObjectKind kind_;
    const uint64_t id_;
    const std::thread::id owner_;
    const std::shared_ptr<EventQueue> queue_;
    std::atomic<bool> closed_{false};

    std::mutex thread_mu_;  // start and end of the event thread
    std::thread thread_;
    pid_t tid_ = 0;
    std::mutex tasks_mu_;
    std::deque<std::function<void()>> tasks_;
    bool quit_ = false;  // event thread only
};

}  // namespace hxrcomm::detail
