// The hidden window: found by its class, messages to the object, debug pane.
#include "linkengine/session/dmy_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "linkengine/session/agent_link.h"

namespace {

// Answers WM_AGENT_READY itself and leaves every other message to the base class, so WM_CLOSE
// still gets the default handling. Adding w to the answer shows that the parameter arrived: w = 2
// gives kAgentReadyAnswer + 2.
class Counting : public DmyWindow {
  public:
    using DmyWindow::DmyWindow;
    int64_t OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t w, int64_t l) override {
        if (message == WM_AGENT_READY) {
            ++ready;
            return kAgentReadyAnswer + static_cast<int64_t>(w);
        }
        return DmyWindow::OnMessage(hwnd, message, w, l);
    }
    int ready = 0;
};

TEST(DmyWindow, IsFoundByClassAndAnswersThroughTheObject) {
    Counting window;
    ASSERT_EQ(window.Create(nullptr, "CHXCOM3"), 1);
    const plat::msg::HWND hwnd = window.GetHwnd();
    EXPECT_EQ(window.Create(nullptr, "again"), 0);  // one window per object
    EXPECT_EQ(plat::msg::FindWindowOf(getpid(), kAgentWindowClass), hwnd);
    EXPECT_EQ(plat::msg::GetClassName(hwnd), "DmyWindow");
    EXPECT_EQ(plat::msg::GetWindowText(hwnd), "CHXCOM3");

    // From another thread the message waits for this thread's loop.
    auto answer = std::async(std::launch::async,
                             [&] { return plat::msg::SendMessage(hwnd, WM_AGENT_READY, 2, 0); });
    // The loop has to run before answer.get(): the sender is blocked until this thread handles the
    // message, so waiting on the future first would leave both threads stuck.
    ASSERT_TRUE(plat::msg::PumpUntil([&] { return window.ready == 1; }, 5000));
    EXPECT_EQ(answer.get(), kAgentReadyAnswer + 2);
}

TEST(DmyWindow, CloseDestroysAndDestructorLeavesNoWindow) {
    plat::msg::HWND closed;
    {
        Counting window;
        ASSERT_EQ(window.Create(nullptr, "x"), 1);
        closed = window.GetHwnd();
        // Sent from the thread that created the window, so no loop has to run: the window is
        // already gone when the call returns. The destructor then runs on an object whose window
        // no longer exists.
        EXPECT_EQ(plat::msg::SendMessage(closed, plat::msg::WM_CLOSE, 0, 0), 0);
        EXPECT_FALSE(plat::msg::IsWindow(closed));
    }
    plat::msg::HWND kept;
    {
        DmyWindow window;
        ASSERT_EQ(window.Create(nullptr, "y"), 1);
        kept = window.GetHwnd();
        EXPECT_TRUE(plat::msg::IsWindow(kept));
    }
    EXPECT_FALSE(plat::msg::IsWindow(kept));
}

TEST(DmyWindow, DebugPaneCollectsTextsOnlyWhenWanted) {
    // The argument 1 turns the pane on; without it, as below, DebugPrint keeps nothing. A null
    // text adds nothing to what was collected.
    DmyWindow with_pane(1);
    with_pane.DebugPrint("Listen...\n");
    with_pane.DebugPrint("Accept...\n");
    with_pane.DebugPrint(nullptr);
    EXPECT_EQ(with_pane.DebugText(), "Listen...\nAccept...\n");

    DmyWindow without;
    without.DebugPrint("Listen...\n");
    EXPECT_EQ(without.DebugText(), "");
}

}  // namespace
