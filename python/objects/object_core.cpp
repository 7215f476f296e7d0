#include "object_core.h"

#include <cstring>

namespace hxrcomm::detail {
namespace {

// Thread message that tells the event thread to run its queued tasks.
constexpr uint32_t kRunTasks = plat::msg::WM_USER + 0x4D2;

std::atomic<uint64_t> next_id{1};

std::string_view EventName(ObjectKind kind, int dispid) {
    for (const EventInfo& e : TypeInfo(kind).events) {
        if (e.dispid == dispid) return e.name;
    }
    return {};
}

}  // namespace

Core::Core(ObjectKind kind)
    : kind_(kind),
      id_(next_id++),
      owner_(std::this_thread::get_id()),
      queue_(EventQueue::ForThisThread()) {
    ht.cradle_type = HXCOMM_CRADLE_USB;
    param.message = kNotifyMessage;
    std::strcpy(param.send_folder, "./");
    std::strcpy(param.recv_folder, "./");
    param.show_dialog = 0;
    param.time_set = 1;
}

Core::~Core() {
    Shutdown();
}

Outcome Core::Check(std::string_view member) const {
    if (std::this_thread::get_id() != owner_) {
        return {Status::kWrongThread,
                std::string(member) + ": the object belongs to the thread that made it"};
    }
    if (closed_) return {Status::kClosed, std::string(member) + ": the object is closed"};
    return {};
}

Outcome Core::CheckPut(std::string_view member) const {
    Outcome o = Check(member);
    if (o.ok() && active) {
        o = {Status::kBusy, std::string(member) + ": not while " +
                                (kind_ == ObjectKind::kClient ? "Connect" : "Listen") + " is true"};
    }
    return o;
}

bool Core::StartThread() {
    std::lock_guard lock(thread_mu_);
    if (thread_.joinable()) return hwnd != 0;
    std::promise<bool> started;
    std::future<bool> ok = started.get_future();
    thread_ = std::thread([this, &started] { ThreadMain(&started); });
    return ok.get();
}

void Core::ThreadMain(std::promise<bool>* started) {
    plat::msg::EnsureQueue();
    tid_ = plat::msg::CurrentThreadId();
    hwnd = plat::msg::CreateWindow(
        "AxDmyWindow", "HX-700",
        [this](plat::msg::HWND h, uint32_t message, uint64_t wparam, int64_t lparam) -> int64_t {
            if (message != kNotifyMessage)
                return plat::msg::DefWindowProc(h, message, wparam, lparam);
            OnNotify(wparam, lparam);
            return 0;
        });
    const bool ok = hwnd != 0;
    started->set_value(ok);
    if (!ok) return;
    plat::msg::Msg msg;
    while (!quit_ && plat::msg::GetMessage(msg)) {
        if (msg.hwnd != 0) plat::msg::DispatchMessage(msg);
        // Every wake-up runs the tasks, so none waits for a lost thread message.
        RunTasks();
    }
}

void Core::RunTasks() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(tasks_mu_);
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

void Core::Post(std::function<void()> task) {
    pid_t tid = 0;
    {
        std::lock_guard lock(thread_mu_);
        if (!thread_.joinable() || hwnd == 0) return;
        tid = tid_;
    }
    {
        std::lock_guard lock(tasks_mu_);
        tasks_.push_back(std::move(task));
    }
    plat::msg::PostThreadMessage(tid, kRunTasks, 0, 0);
}

Outcome Core::Run(const std::function<void()>& task) {
    if (!StartThread()) return {Status::kFailed, "the object's window could not be made"};
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    Post([&] {
        task();
        done.set_value();
    });
    finished.wait();
    return {};
}

void Core::Shutdown() {
    closed_ = true;
    queue_->Drop(id_);
    bool running = false;
    {
        std::lock_guard lock(thread_mu_);
        running = thread_.joinable();
    }
    if (!running) return;
    Post([this] {
        CloseHandle();
        plat::msg::DestroyWindow(hwnd);
        quit_ = true;
    });
    std::lock_guard lock(thread_mu_);
    thread_.join();
    // Events raised while closing are not delivered either.
    queue_->Drop(id_);
}

void Core::Raise(int dispid, std::vector<EventArg> args, std::function<void(Core&)> at_dispatch) {
    QueuedEvent item;
    item.event.source = id_;
    item.event.kind = kind_;
    item.event.dispid = dispid;
    item.event.name = EventName(kind_, dispid);
    item.event.args = std::move(args);
    if (at_dispatch) {
        item.at_dispatch = [weak = weak_from_this(), fn = std::move(at_dispatch)] {
            if (const auto self = weak.lock()) fn(*self);
        };
    }
    queue_->Push(std::move(item));
}

void Core::CloseHandle() {
    if (handle != 0) hxcommCloseHTHandle(handle);
    handle = 0;
}

void Core::NewHandle() {
    CloseHandle();
    HXCOMM_HTInfo h;
    HXCOMM_Param p;
    {
        std::lock_guard lock(mu);
        h = ht;
        p = param;
    }
    p.hwnd = hwnd;
    p.message = kNotifyMessage;
    handle = hxcommCreateHTHandle(&h, &p);
}

}  // namespace hxrcomm::detail
