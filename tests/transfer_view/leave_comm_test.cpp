// The launcher's buttons and the questions before communication is cut, with real listeners on
// 127.0.0.1 (the agents the library starts); the close lock; and a worker stuck in a library
// call when the application closes.
#include <chrono>

#include "support/loopback_port.h"
#include "support/tool_process.h"
#include "transfer/core/manual_controller.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer::view_test {
namespace {

class ListeningViewTest : public ViewTest {
  protected:
    // Starts the view listening on `count` loopback ports through the real agents.
    void StartListening(int count, int disable_close = 0) {
        (void)tooltest::detail::kOwnNamespace;
        for (int i = 0; i < count; ++i) ports_.push_back(testsupport::FreePort());
        PrepareSettings([&](CParamData& d) {
            for (int port : ports_) d.listen.destinations.push_back(LoopbackDestination(port));
            d.listen.disable_close_on_listening = disable_close;
        });
        StartView();
        ASSERT_TRUE(view_->listen().StartListening());
        for (int port : ports_) {
            ASSERT_TRUE(ServeFor([&] {
                return testsupport::WaitListening(port, std::chrono::milliseconds(1));
            })) << Log().toStdString();
        }
        ASSERT_TRUE(ServeFor([&] { return view_->launcher().status().text == Text(6006); }))
            << Log().toStdString();
    }
    bool ListenersGone() const {
        return std::ranges::none_of(ports_, [](int port) {
            return testsupport::WaitListening(port, std::chrono::milliseconds(1));
        });
    }

    std::vector<int> ports_;
};

TEST_F(ViewTest, WithoutCommunicationEveryButtonSwitchesAtOnce) {
    PrepareSettings();
    StartView();
    EXPECT_EQ(view_->launcher().status().text, Text(6007));
    EXPECT_FALSE(view_->launcher().status().bold);
    EXPECT_EQ(view_->launcher().status().background, 0xFFFFFFu);
    const struct {
        void (CLauncherModel::*press)();
        int screen;
        int log_text;
    } rows[] = {{&CLauncherModel::OnListen, kScreenListen, 9044},
                {&CLauncherModel::OnSystemSettings, kScreenSystemSettings, 9047},
                {&CLauncherModel::OnManual, kScreenManual, 9049}};
    for (const auto& row : rows) {
        view_->ShowScreen(kScreenLauncher);
        (view_->launcher().*row.press)();
        EXPECT_EQ(view_->ScreenIndex(), row.screen);
        EXPECT_EQ(LogCount(row.log_text), 1) << row.log_text;
    }
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(ListeningViewTest, ListenButtonKeepsListeningAndTheOthersAskFirst) {
    StartListening(1);
    EXPECT_TRUE(view_->launcher().status().bold);
    EXPECT_EQ(view_->launcher().status().background, 0x90FF90u);

    view_->launcher().OnListen();
    EXPECT_EQ(view_->ScreenIndex(), kScreenListen);
    EXPECT_EQ(LogCount(9044), 1);
    EXPECT_EQ(view_->GetCommMode(), kCommListening);
    view_->ShowScreen(kScreenLauncher);

    // No leaves everything as it was and logs nothing.
    const QString log_before = Log();
    for (void (CLauncherModel::*press)() :
         {&CLauncherModel::OnSystemSettings, &CLauncherModel::OnManual}) {
        boxes_.Expect(kIdNo, Text(7000));
        (view_->launcher().*press)();
        EXPECT_EQ(view_->ScreenIndex(), kScreenLauncher);
        EXPECT_EQ(view_->GetCommMode(), kCommListening);
    }
    EXPECT_EQ(Log(), log_before);
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].buttons, kMbYesNo);

    // Yes stops listening before the screen changes.
    int mode_at_switch = -1;
    face_.on_switch = [&](int) { mode_at_switch = view_->GetCommMode(); };
    face_.calls.clear();
    boxes_.Expect(kIdYes, Text(7000));
    view_->launcher().OnSystemSettings();
    EXPECT_EQ(view_->ScreenIndex(), kScreenSystemSettings);
    EXPECT_EQ(mode_at_switch, kCommIdle);
    EXPECT_EQ(LogCount(9047), 1);
    EXPECT_TRUE(ListenersGone());
    // While waiting the window could not be closed nor the launcher used.
    EXPECT_EQ(face_.calls.mid(0, 3), (QStringList{"close off", "launcher off", "busy on"}));
    EXPECT_TRUE(view_->CloseEnabled());
    EXPECT_TRUE(view_->LauncherEnabled());
}

TEST_F(ListeningViewTest, ClosingWhileTwoListenAsksOnceAndStopsBoth) {
    StartListening(2);
    ASSERT_EQ(view_->listen().controller().WorkerCount(), 2);
    boxes_.Expect(kIdYes, Text(7000));
    EXPECT_TRUE(view_->QueryClose());
    EXPECT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_TRUE(view_->listen().controller().Idle());
    EXPECT_TRUE(ListenersGone());
    // The agents are gone with their handles.
    EXPECT_TRUE(ServeFor([] { return tooltest::ProcessTree(::getpid()).size() == 1u; }, 20000));
}

TEST_F(ListeningViewTest, ExitAlwaysLogsAndLeavesTheDecisionToTheWindow) {
    StartListening(1);
    view_->launcher().OnExit();
    EXPECT_EQ(LogCount(9050), 1);
    EXPECT_EQ(face_.calls.last(), "post close");
    // The window then asks; No keeps it open and listening.
    boxes_.Expect(kIdNo, Text(7000));
    EXPECT_FALSE(view_->QueryClose());
    EXPECT_EQ(view_->GetCommMode(), kCommListening);
    view_->listen().StopListening();
    ASSERT_TRUE(ServeFor([&] { return view_->listen().controller().Idle(); }));
}

TEST_F(ListeningViewTest, CloseLockHoldsWhileListeningWhenTheSettingAsks) {
    StartListening(1, /*disable_close=*/1);
    EXPECT_FALSE(view_->CloseEnabled());
    EXPECT_FALSE(view_->LauncherEnabled());
    view_->listen().StopListening();
    ASSERT_TRUE(ServeFor([&] { return view_->CloseEnabled() && view_->LauncherEnabled(); }))
        << Log().toStdString();
    // The lock goes once no worker is left; the last one may still be ending then.
    EXPECT_TRUE(ServeFor([&] { return view_->listen().controller().Idle(); }));
}

TEST_F(ListeningViewTest, NoCloseLockWithoutTheSetting) {
    StartListening(1, /*disable_close=*/0);
    EXPECT_TRUE(view_->CloseEnabled());
    EXPECT_TRUE(view_->LauncherEnabled());
    EXPECT_FALSE(face_.calls.contains("close off"));
    // The flag set by the listen screen skips the question once.
    view_->listen().SetClosingAfterComm(true);
    EXPECT_EQ(view_->ConfirmLeaveComm(), 1);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(view_->listen().controller().Idle());
}

TEST_F(ViewTest, CloseAfterTheWaitLimitEndsAStuckWorkerByForce) {
    BlockingLibrary library;
    library.ignore_cancel = true;  // only closing its handle returns the call
    PrepareSettings([](CParamData& d) { d.manual.destinations = {LoopbackDestination(1)}; });
    StartView(&library);
    view_->SetStopWaitMs(300);
    ASSERT_TRUE(view_->manual().controller().Start());
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
    boxes_.Expect(kIdYes, Text(7000));
    EXPECT_EQ(view_->ConfirmStopAll(), 1);
    EXPECT_TRUE(view_->manual().controller().Idle());
    EXPECT_EQ(library.BlockedConnects(), 0);
    EXPECT_GE(library.Closes(), 1);
    EXPECT_FALSE(view_->Stopping());
    EXPECT_TRUE(view_->CloseEnabled());
    view_.reset();  // nothing left to wait for
}

TEST_F(ViewTest, ControllerDestructionNeverWaitsForAStuckCall) {
    BlockingLibrary library;
    library.ignore_cancel = true;
    PrepareSettings([](CParamData& d) { d.manual.destinations = {LoopbackDestination(1)}; });
    auto controller = std::make_unique<CManualController>(doc_->data(), nullptr, library);
    ASSERT_TRUE(controller->Start());
    ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
    controller.reset();
    EXPECT_EQ(library.BlockedConnects(), 0);
    EXPECT_EQ(library.Closes(), 1);
}

}  // namespace
}  // namespace hxr::transfer::view_test
