#include "linkengine/progress_qt/gui_thread.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace hxrqt {

namespace {

// Bounds of the waits on the GUI thread: its start, and its end when the process exits.
constexpr auto kStartWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);

enum class State { kIdle, kStarting, kRunning, kFailed, kParked };

struct Gui {
    std::mutex lock;
    std::condition_variable changed;
    State state = State::kIdle;
    std::string why;
    QApplication* app = nullptr;  // while running
    std::thread::id gui_thread;
};

// Never destroyed: the thread may still run while the process's statics go.
Gui& G() {
    static Gui* gui = new Gui;
    return *gui;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The platforms asked for: QT_QPA_PLATFORM, else Wayland (when its display is set) and X11.
std::string RequestedPlatforms() {
    if (std::string env = Env("QT_QPA_PLATFORM"); !env.empty()) return env;
    return Env("WAYLAND_DISPLAY").empty() ? "xcb" : "wayland;xcb";
}

// Whether the platform that came up is one of the list ("name:arguments;name...").
bool Requested(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const size_t end = std::min(list.find(';'), list.size());
        std::string_view entry = list.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (entry == name) return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

// The agent's standard error belongs to its caller: only Qt's serious messages go there.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", "HxrProgressQt", text.toLocal8Bit().constData());
    }
}

void Body(std::string requested) {
    // Offscreen last: a display that cannot be opened must not abort the process (Qt ends a
    // process whose platforms all fail); that case is refused below instead.
    static std::string platforms = requested + ";offscreen";
    static char arg0[] = "HxrProgressQt";
    static char arg1[] = "-platform";
    static char* argv[] = {arg0, arg1, platforms.data(), nullptr};
    static int argc = 3;
    Gui& g = G();
    qInstallMessageHandler(QuietMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string name = QGuiApplication::platformName().toStdString();
    if (!Requested(requested, name)) {
        {
            std::lock_guard<std::mutex> hold(g.lock);
            g.state = State::kFailed;
            g.why = "no display could be opened for \"" + requested + "\"";
        }
        g.changed.notify_all();
        return;
    }
    {
        std::lock_guard<std::mutex> hold(g.lock);
        g.state = State::kRunning;
        g.app = app.get();
        g.gui_thread = std::this_thread::get_id();
    }
    g.changed.notify_all();
    QApplication::exec();
    // The process is ending and Qt's statics go next: the application is never destroyed (its
    // children would reach statics already gone), and the thread stays here until the end.
    std::unique_lock<std::mutex> hold(g.lock);
    g.app = nullptr;
    g.state = State::kParked;
    g.changed.notify_all();
    g.changed.wait(hold, [] { return false; });
}

// At process exit: Qt's event processing stops before the statics of Qt go.
void StopAtExit() {
    Gui& g = G();
    std::unique_lock<std::mutex> hold(g.lock);
    if (g.state != State::kRunning || !g.app) return;
    QMetaObject::invokeMethod(
        g.app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    g.changed.wait_for(hold, kStopWait, [&g] { return g.state == State::kParked; });
}

}  // namespace

bool StartGuiThread(std::string* why) {
    Gui& g = G();
    std::unique_lock<std::mutex> hold(g.lock);
    if (g.state == State::kIdle) {
        if (QCoreApplication::instance()) {
            g.state = State::kFailed;
            g.why = "the process has a Qt application of its own";
        } else {
            g.state = State::kStarting;
            std::thread(Body, RequestedPlatforms()).detach();  // it ends with the process
        }
    }
    if (!g.changed.wait_for(hold, kStartWait, [&g] { return g.state != State::kStarting; })) {
        if (why) *why = "the window system did not answer";
        return false;
    }
    if (g.state == State::kRunning) {
        static const bool registered = std::atexit(StopAtExit) == 0;
        (void)registered;
        return true;
    }
    if (why) *why = g.why.empty() ? "the window thread has ended" : g.why;
    return false;
}

void PostToGui(std::function<void()> fn) {
    Gui& g = G();
    std::lock_guard<std::mutex> hold(g.lock);
    if (g.state != State::kRunning || !g.app) return;
    QMetaObject::invokeMethod(g.app, std::move(fn), Qt::QueuedConnection);
}

bool RunOnGui(std::function<void()> fn, std::chrono::milliseconds limit) {
    Gui& g = G();
    bool here = false;
    {
        std::lock_guard<std::mutex> hold(g.lock);
        if (g.state != State::kRunning || !g.app) return false;
        here = g.gui_thread == std::this_thread::get_id();
    }
    if (here) {
        fn();
        return true;
    }
    struct Done {
        std::mutex lock;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    PostToGui([fn = std::move(fn), done] {
        fn();
        {
            std::lock_guard<std::mutex> hold(done->lock);
            done->done = true;
        }
        done->cv.notify_all();
    });
    std::unique_lock<std::mutex> hold(done->lock);
    return done->cv.wait_for(hold, limit, [&done] { return done->done; });
}

}  // namespace hxrqt
