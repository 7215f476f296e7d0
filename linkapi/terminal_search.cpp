#include "linkapi/terminal_search.h"

#include "linkapi/unit_list.h"
#include "linkengine/session/comm_proxy.h"
#include "platform/msg_api.h"

namespace hxapi {
namespace {

constexpr char kTitle[] = "SearchWnd";
constexpr uint64_t kConnectEvent = HXCOMM_EV_CONNECT;

}  // namespace

TerminalSearch& TerminalSearch::Instance() {
    // Never destroyed: a search still running at exit would stop its agents through the message
    // layer after that layer is gone. Its agents watch this process and end by themselves.
    static TerminalSearch* search = new TerminalSearch;
    return *search;
}

TerminalSearch::~TerminalSearch() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    entries_.clear();
}

bool TerminalSearch::SearchWindowExists() {
    const plat::msg::HWND hwnd = open_.load();
    if (hwnd == 0) return false;
    if (hwnd == kOpening || plat::msg::IsWindow(hwnd)) return true;
    // The thread that drove the search ended without finishing it.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (open_.load() == hwnd) {
        entries_.clear();
        cursor_ = entries_.end();
        active_ = false;
        open_ = 0;
    }
    return false;
}

HXCOMM_RESULT TerminalSearch::Start(HXCOMM_HWND notify, uint32_t message, int type, int* count) {
    if (SearchWindowExists()) return HXCOMM_INUSE;
    if ((notify == 0 && !count) || type != SEARCH_CRADLE_VCOM || active_.load()) {
        return HXCOMM_INCOMPLETE;
    }
    plat::msg::HWND none = 0;
    if (!open_.compare_exchange_strong(none, kOpening)) return HXCOMM_INUSE;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // Each search has a window of its own, owned by the calling thread.
    auto window = std::make_unique<Window>(*this);
    if (!window->Create(nullptr, kTitle)) {
        open_ = 0;
        return HXCOMM_OTHER;
    }
    window_ = std::move(window);
    open_ = window_->GetHwnd();
    notify_ = notify;
    message_ = message;
    found_ = 0;
    waiting_ = 0;
    active_ = true;
    entries_.clear();  // the proxies of an earlier search stop their agents
    cursor_ = entries_.end();

    Launch();
    const plat::msg::HWND hwnd = window_->GetHwnd();
    if (waiting_ > 0) {
        plat::msg::SetTimer(hwnd, kTimerId, kLimitMs);
    } else if (notify_ == 0) {
        plat::msg::DestroyWindow(hwnd);
        open_ = 0;
        active_ = false;
        *count = 0;
        return HXCOMM_OK;
    } else {
        plat::msg::SetTimer(hwnd, kTimerId, kEmptyMs);
    }
    if (notify_ != 0) return HXCOMM_WOULDBLOCK;

    // A quit message ends the pumping early; the search then ends with what has come in.
    plat::msg::PumpUntil([this] { return !active_.load(); }, -1);
    if (active_) Finish();
    *count = found_;
    return HXCOMM_OK;
}

void TerminalSearch::Launch() {
    UnitList::Instance().Rebuild();
    for (const HXCOMM_HTInfo& unit : UnitList::Instance().Units()) {
        const uint32_t id = kFirstId + static_cast<uint32_t>(waiting_);
        HXCOMM_HTInfo ht = unit;
        HXCOMM_Param param{};
        param.hwnd = window_->GetHwnd();
        param.message = id;
        Entry entry;
        entry.info = unit;
        entry.proxy = std::make_unique<CommProxy>(&ht, &param, nullptr);
        // The agent that answers at once (or never started) has nothing to report later.
        if (entry.proxy->Discovery(kDiscoverySeconds, 0) != HXCOMM_WOULDBLOCK) continue;
        entries_.insert_or_assign(id, std::move(entry));
        ++waiting_;
    }
}

void TerminalSearch::Answer(uint32_t id, int64_t result) {
    const auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.proxy) return;
    Entry& entry = it->second;
    if (result == HXCOMM_OK) {
        entry.proxy->GetInfo(&entry.info, nullptr, 0);
        entry.proxy.reset();
        entry.found = true;
        ++found_;
    } else {
        entries_.erase(it);
    }
    --waiting_;
}

void TerminalSearch::Finish() {
    const plat::msg::HWND hwnd = window_ ? window_->GetHwnd() : 0;
    if (hwnd != 0) plat::msg::KillTimer(hwnd, kTimerId);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.found) {
            ++it;
            continue;
        }
        it = entries_.erase(it);  // its proxy stops the agent
        --waiting_;
    }
    cursor_ = entries_.begin();
    if (hwnd != 0) plat::msg::DestroyWindow(hwnd);
    open_ = 0;
    if (notify_ != 0) plat::msg::PostMessage(notify_, message_, 0, found_);
    active_ = false;
}

int64_t TerminalSearch::OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                                  int64_t lparam) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!active_) return plat::msg::DefWindowProc(hwnd, message, wparam, lparam);
    if (message == plat::msg::WM_TIMER && wparam == kTimerId) {
        Finish();
        return 0;
    }
    if (message >= kFirstId) {
        if (wparam == kConnectEvent) Answer(message, lparam);
        if (waiting_ <= 0) Finish();
        return 0;
    }
    return plat::msg::DefWindowProc(hwnd, message, wparam, lparam);
}

int64_t TerminalSearch::Window::OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                                          int64_t lparam) {
    return search_.OnMessage(hwnd, message, wparam, lparam);
}

int TerminalSearch::Next(HXCOMM_HTInfo* out) {
    if (!out || active_.load()) return 0;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (active_.load()) return 0;
    while (cursor_ != entries_.end() && !cursor_->second.found) ++cursor_;
    if (cursor_ == entries_.end()) return 0;
    *out = cursor_->second.info;
    ++cursor_;
    return 1;
}

}  // namespace hxapi
