// The launcher while the PC listens on 127.0.0.1 through the real agents: its status look, the
// listen button that keeps listening, the other buttons that ask first, and exit.
#include <gtest/gtest.h>

#include <chrono>

#include "support/loopback_port.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer/screens/shell/shell_tray.h"
#include "transfer_shell/shell_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer {
namespace {

using test::kTopButtonId;
using view_test::ServeFor;

class ListeningTest : public test::ShellTest {
  protected:
    // Returns once the port is open and the status box shows it. Both follow the start with a
    // delay, so tests may check them right after this call. The ASSERT macros need a void
    // function, and a failure in them leaves only this helper, not the test that called it.
    void StartListening(int disable_close = 0) {
        port_ = testsupport::FreePort();
        // The callback edits the settings while the shell is being made, so the destination and
        // the close setting are in place before listening starts.
        MakeShell(true, [&](CParamData& d) {
            d.listen.destinations.push_back(view_test::LoopbackDestination(port_));
            d.listen.disable_close_on_listening = disable_close;
        });
        ASSERT_TRUE(view().listen().StartListening());
        ASSERT_TRUE(ServeFor([&] { return Listening(); })) << LogText().toStdString();
        ASSERT_TRUE(ServeFor([&] { return Status().text() == Text(6006); }))
            << LogText().toStdString();
    }
    bool Listening() const {
        // The wait is 1 ms because this is polled inside ServeFor, where a longer one would hold
        // up each round.
        return testsupport::WaitListening(port_, std::chrono::milliseconds(1));
    }
    ColorLabel& Status() { return frame().launcher_screen().status_box(); }

    // Stays 0 until StartListening picks a port, so Listening() has a meaning only after that
    // call.
    int port_ = 0;
};

TEST_F(ListeningTest, StatusBoxShowsListeningAndListenGoesOnWithoutAQuestion) {
    StartListening();
    EXPECT_TRUE(Status().font().bold());
    EXPECT_EQ(Status().BackgroundColor(), kListeningGreen);

    Click(Control(0, CLauncherScreen::kListenButton));
    EXPECT_EQ(frame().CurrentScreen(), kScreenListen);
    EXPECT_EQ(Logged(9044), 1);
    EXPECT_EQ(view().GetCommMode(), kCommListening);
    Click(Control(kScreenListen, kTopButtonId));
    EXPECT_EQ(frame().CurrentScreen(), 0);
    // Asks the port itself, since the mode and the status text could still say listening after the
    // agents had closed it.
    EXPECT_TRUE(Listening());

    view().listen().StopListening();
    ASSERT_TRUE(ServeFor([&] { return Status().text() == Text(6007); }));
    EXPECT_FALSE(Status().font().bold());
    EXPECT_EQ(Status().BackgroundColor(), kWhite);
}

TEST_F(ListeningTest, OtherButtonsAskFirstAndNoLeavesEverythingAsItWas) {
    StartListening();
    for (int button : {CLauncherScreen::kSystemSettingsButton, CLauncherScreen::kManualButton}) {
        // The answer must be queued before the click that raises the question. The pending count
        // of 0 afterwards proves that the question really came, as an unused answer would remain.
        boxes().Expect(kIdNo, Text(7000));
        Click(Control(0, button));
        EXPECT_EQ(boxes().Pending(), 0) << button;
        EXPECT_EQ(frame().CurrentScreen(), 0) << button;
        EXPECT_EQ(view().GetCommMode(), kCommListening) << button;
    }
    // Refused clicks leave no line, so the log is written after the answer and not on the click.
    // The single 9049 further down then belongs to the accepted click.
    EXPECT_EQ(Logged(9047), 0);
    EXPECT_EQ(Logged(9049), 0);
    EXPECT_TRUE(Listening());

    // Yes stops listening first, then switches.
    boxes().Expect(kIdYes, Text(7000));
    Click(Control(0, CLauncherScreen::kManualButton));
    EXPECT_EQ(frame().CurrentScreen(), kScreenManual);
    // The mode is already idle when the click returns, but the port may close a little later, so
    // that is waited for below.
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    EXPECT_EQ(Logged(9049), 1);
    EXPECT_TRUE(ServeFor([&] { return !Listening(); }));
    EXPECT_FALSE(frame().BusyCursor());
    EXPECT_TRUE(frame().CloseEnabled());
}

TEST_F(ListeningTest, ExitLogsWhileTheCloseLockKeepsTheWindowOpen) {
    StartListening(/*disable_close=*/1);
    EXPECT_FALSE(frame().CloseEnabled());
    EXPECT_FALSE(frame().tray().exit_action().isEnabled());
    EXPECT_FALSE(frame().ScreenWidget(0)->isEnabled());

    // The locked launcher takes no click; an exit request (as the launcher's own) is refused.
    Click(Control(0, CLauncherScreen::kExitButton));
    EXPECT_EQ(Logged(9050), 0);
    // Calls the handler past the disabled button. The request is logged although the lock refuses
    // the close, which makes the count 1.
    view().launcher().OnExit();
    EXPECT_EQ(Logged(9050), 1);
    Settle();
    EXPECT_TRUE(frame().isVisible());

    view().listen().StopListening();
    // The lock is lifted some time after the stop, and a click sent before that would be swallowed
    // like the first one.
    ASSERT_TRUE(ServeFor([&] { return frame().CloseEnabled(); }));
    EXPECT_TRUE(frame().tray().exit_action().isEnabled());
    EXPECT_TRUE(frame().ScreenWidget(0)->isEnabled());
    Click(Control(0, CLauncherScreen::kExitButton));
    // Two lines in total: one from the direct call and one from this click. The very first click,
    // on the locked launcher, added none.
    EXPECT_EQ(Logged(9050), 2);
    EXPECT_TRUE(ServeFor([&] { return !frame().isVisible(); }));
}

TEST_F(ListeningTest, ClosingWhileListeningAsksOnceAndStops) {
    StartListening();
    boxes().Expect(kIdNo, Text(7000));
    // close() returns false when the window refuses. After No the listening goes on, and the next
    // attempt asks again, so a second answer has to be queued.
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(Listening());
    boxes().Expect(kIdYes, Text(7000));
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(view().GetCommMode(), kCommIdle);
    EXPECT_TRUE(ServeFor([&] { return !Listening(); }));
}

}  // namespace
}  // namespace hxr::transfer
