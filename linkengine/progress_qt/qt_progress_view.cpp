/*
 * Keeps a record of the wanted window contents, which the setters edit under a lock, and an Update
 * on the GUI thread that copies the record and brings the window into line with it. View, posted
 * work and window callbacks share one Core: posted work holds it strongly, so it can outlast the
 * view, while the callbacks hold it weakly. Of the two mutexes, lock guards the record and
 * owner_lock the way back to the dialog. The constructor posts Create before a setter can post
 * Update, and posting order keeps them so.
 */
#include "linkengine/progress_qt/qt_progress_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <atomic>
#include <mutex>
#include <string>

#include "linkengine/progress_qt/gui_thread.h"
#include "linkengine/progress_qt/progress_window.h"
#include "linkengine/progress_qt/window_dump.h"
#include "linkengine/session/language.h"

namespace hxrqt {

namespace {

// Longest time the destructor waits; past it the removal stays queued and may still run.
constexpr auto kRemoveWait = std::chrono::seconds(5);

// What the window is to show; requests (minimise, bring to front) count up.
struct Wanted {
    std::string caption;
    std::string state;
    std::string file_name;
    std::string byte_count;
    std::string port;
    int bar = 0;
    bool port_shown = false;
    bool top_most = false;
    bool visible = false;
    // Counted rather than flagged, because in a merged update a later call could wipe out a flag.
    // Update acts once when a count differs from its done counter, however many requests were
    // added.
    unsigned minimize_requests = 0;
    unsigned front_requests = 0;
    unsigned show_requests = 0;
};

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

struct QtProgressView::Core : std::enable_shared_from_this<Core> {
    explicit Core(ProgressDialog* o) : owner(o) {}

    template <typename F>
    void Change(F change) {
        bool post = false;
        {
            std::lock_guard<std::mutex> hold(lock);
            change(wanted);
            post = !update_posted;
            update_posted = true;
        }
        if (post) PostToGui([self = shared_from_this()] { self->Update(); });
    }

    // The owner hears of the user's action unless the view has gone meanwhile.
    void Tell(void (ProgressDialog::*report)()) {
        // Held during the call, so the view's destructor waits for it. The handler may call the
        // setters, which use the other mutex, but must not destroy the view: that would lock this
        // mutex twice on one thread.
        std::lock_guard<std::mutex> hold(owner_lock);
        if (owner) (owner->*report)();
    }

    // GUI thread.
    void Create();
    void Update();

    std::mutex lock;
    Wanted wanted;
    bool update_posted = false;
    std::atomic<bool> minimized{false};

    std::mutex owner_lock;
    ProgressDialog* owner;

    // GUI thread only.
    QPointer<ProgressWindow> window;
    unsigned minimize_done = 0;
    unsigned show_done = 0;
    unsigned front_done = 0;
};

void QtProgressView::Core::Create() {
    const int offset = hxr::LanguageOffset();
    std::string caption;
    {
        std::lock_guard<std::mutex> hold(lock);
        caption = wanted.caption;
    }
    ProgressWindow::Reports reports;
    std::weak_ptr<Core> weak = weak_from_this();
    reports.closed = [weak] {
        if (auto self = weak.lock()) {
            {
                std::lock_guard<std::mutex> hold(self->lock);
                // Otherwise the next update, even one for the bar alone, would reopen the window
                // the user has just closed. The lock ends before Tell, since the handler may come
                // back through Change.
                self->wanted.visible = false;
            }
            self->Tell(&ProgressDialog::OnClosed);
        }
    };
    reports.minimized = [weak] {
        if (auto self = weak.lock()) {
            self->minimized = true;
            self->Tell(&ProgressDialog::OnMinimized);
        }
    };
    reports.restored = [weak] {
        if (auto self = weak.lock()) {
            self->minimized = false;
            self->Tell(&ProgressDialog::OnRestored);
        }
    };
    reports.top_most = [weak](bool on) {
        if (auto self = weak.lock()) {
            std::lock_guard<std::mutex> hold(self->lock);
            // Recorded so that the next update does not undo the user's choice; the owner is not
            // told.
            self->wanted.top_most = on;
        }
    };
    window = new ProgressWindow(kProgressDialogId + offset, offset, Q(caption), std::move(reports));
}

void QtProgressView::Core::Update() {
    Wanted w;
    {
        std::lock_guard<std::mutex> hold(lock);
        w = wanted;
        // Cleared under the same lock as the copy: a change made after this point posts a new
        // update, so none is lost while this one is applied.
        update_posted = false;
    }
    if (!window) return;
    ProgressWindow& win = *window;
    win.setWindowTitle(Q(w.caption));
    win.SetState(Q(w.state));
    win.SetFileName(Q(w.file_name));
    win.SetByteCount(Q(w.byte_count));
    win.SetBar(w.bar);
    win.SetPortLabel(Q(w.port));
    win.ShowPortLabel(w.port_shown);
    if (win.TopMost() != w.top_most) win.SetTopMost(w.top_most);
    if (w.minimize_requests != minimize_done) {
        minimize_done = w.minimize_requests;
        win.Minimize();
    }
    // A transfer shorter than the way to this thread still shows its window once, as a window
    // shown at once would be, before it follows the wanted state.
    if (w.show_requests != show_done) {
        show_done = w.show_requests;
        if (!win.isVisible()) win.show();
    }
    if (w.visible != win.isVisible()) win.setVisible(w.visible);
    // Comes after showing, so a show and a front request merged into one update both take effect.
    // A request met while hidden or minimised is used up, not kept for later.
    if (w.front_requests != front_done) {
        front_done = w.front_requests;
        if (win.isVisible() && !win.isMinimized()) win.BringToFront();
    }
    win.update();
    DumpWindow(win.Describe());
}

QtProgressView::QtProgressView(ProgressDialog& owner) : core_(std::make_shared<Core>(&owner)) {
    // The dialog's own caption until the dialog sets one.
    const char* caption = hxr::LibraryTextFor(kTextProgressCaption);
    core_->wanted.caption = caption ? caption : "";
    PostToGui([core = core_] { core->Create(); });
}

QtProgressView::~QtProgressView() {
    {
        // Waits for a report being delivered; none comes after.
        std::lock_guard<std::mutex> hold(core_->owner_lock);
        // The mutex is released before the wait below: a report on the GUI thread may be blocked
        // on it, and the removal cannot run until that report returns.
        core_->owner = nullptr;
    }
    // The window goes before the caller may end the process, so Qt is idle while the process's
    // statics go. Only the end of a session waits here, and for a bounded time.
    RunOnGui(
        [core = core_] {
            delete core->window.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        kRemoveWait);
}

void QtProgressView::MinimizeAndHide() {
    // Set at once, so IsMinimized answers true before the GUI thread has acted.
    core_->minimized = true;
    core_->Change([](Wanted& w) {
        ++w.minimize_requests;
        w.visible = false;
    });
}

void QtProgressView::SetTopMost(bool on) {
    core_->Change([on](Wanted& w) { w.top_most = on; });
}

void QtProgressView::ShowPortLabel(bool shown) {
    core_->Change([shown](Wanted& w) { w.port_shown = shown; });
}

void QtProgressView::SetPortLabel(std::string_view text) {
    // The text is copied into the record before Change returns, so the caller's buffer need not
    // last until the update.
    core_->Change([text](Wanted& w) { w.port = text; });
}

bool QtProgressView::IsMinimized() {
    return core_->minimized.load();
}

void QtProgressView::SetCaption(std::string_view text) {
    core_->Change([text](Wanted& w) { w.caption = text; });
}

void QtProgressView::SetStateLabel(std::string_view text) {
    core_->Change([text](Wanted& w) { w.state = text; });
}

void QtProgressView::SetFileName(std::string_view text) {
    core_->Change([text](Wanted& w) { w.file_name = text; });
}

void QtProgressView::SetByteCount(std::string_view text) {
    core_->Change([text](Wanted& w) { w.byte_count = text; });
}

void QtProgressView::SetBar(int percent) {
    core_->Change([percent](Wanted& w) { w.bar = percent; });
}

void QtProgressView::ShowWindow() {
    core_->Change([](Wanted& w) {
        w.visible = true;
        ++w.show_requests;
    });
}

void QtProgressView::BringToFront() {
    core_->Change([](Wanted& w) { ++w.front_requests; });
}

void QtProgressView::HideWindow() {
    // show_requests stays as it is, so a show still pending is carried out before the window is
    // hidden.
    core_->Change([](Wanted& w) { w.visible = false; });
}

void QtProgressView::Repaint() {
    core_->Change([](Wanted&) {});  // every update repaints
}

std::unique_ptr<ProgressView> MakeQtProgressView(ProgressDialog& owner) {
    return std::make_unique<QtProgressView>(owner);
}

}  // namespace hxrqt
