// What the listen, automatic and manual controllers take from their blocks, and the automatic
// controller's start entry as the scheduler and the remote control use it.
#include <gtest/gtest.h>

#include "transfer/core/auto_controller.h"
#include "transfer/core/listen_controller.h"
#include "transfer/core/manual_controller.h"
#include "transfer_controller/controller_fixture.h"

namespace hxr::transfer::controller_test {
namespace {

// Checks what each controller copies from its parameter block and what it fixes itself, then runs
// the listen and automatic ones against the fixture's library. Fill loads parameters, destinations
// and commands without starting workers; Start, StartRun or the run starter begins a run, which
// must be awaited until idle before the next one.
class ConcreteControllerTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        data_.system_param.temp_folder = Q(root_ / "temp");
        data_.system_param.search_timeout = 7;
        data_.system_param.comm_timeout = 9;
    }
    // The retry count, stop and compression values differ from the 3, 1 and 0 expected of the
    // listen controller, so a value copied from the block by mistake would show.
    static void FillBlock(CCommonParam& block, const fs::path& root) {
        block.recv_dir = Q(root / "recv");
        block.send_dir = Q(root / "send");
        block.exist_sub_recv_dir = 1;
        block.exist_sub_send_dir = 1;
        block.same_file_policy = 2;
        block.retry_count = 5;
        block.stop_on_err = 0;
        block.is_compressed = 1;
        // The second argument is the selection: the first and third destinations are selected, the
        // middle one is not.
        block.destinations = {Dest(1, 1), Dest(2, 0), Dest(3, 1, kCradleWireless)};
    }
    CParamData data_;
};

TEST_F(ConcreteControllerTest, ListenRetriesThreeTimesStopsOnErrorAndUsesTheModemAndPassiveRules) {
    FillBlock(data_.listen, root_);
    data_.listen.modem_mode_enable = 1;
    data_.listen.socket_server_mode = 1;
    CListenController c(data_, &view_, library_, [](int) {});
    c.Fill();
    EXPECT_EQ(c.params().retry_count, 3);
    EXPECT_EQ(c.params().stop_on_error, 1);
    EXPECT_EQ(c.params().compressed, 0);
    // The block holds the folder without a trailing slash; the controller's copy has one.
    EXPECT_EQ(c.params().recv_folder, Q(root_ / "recv") + u'/');
    EXPECT_EQ(c.params().search_timeout, 7);
    EXPECT_EQ(c.params().comm_timeout, 9);
    // Modem mode changes the serial destination's cradle type in the controller's copy only; the
    // wireless one keeps its type. Index 2 is still the third destination, so the unselected one
    // keeps its place.
    EXPECT_EQ(c.destinations()[0].ht.cradle_type, kCradleModemListen);
    EXPECT_EQ(c.destinations()[0].recv_dir, Q(root_ / "recv") + u'/');
    EXPECT_EQ(c.destinations()[0].exist_sub_recv_dir, 1);
    EXPECT_EQ(c.destinations()[2].ht.cradle_type, kCradleWireless);
    EXPECT_EQ(c.command_list().passive_listen, 1);
    EXPECT_EQ(c.command_list().auto_execute, 0);
    EXPECT_EQ(data_.listen.destinations[0].ht.cradle_type, kCradleCom);  // the block is kept

    ASSERT_TRUE(c.Start());
    EXPECT_FALSE(c.Start());  // a run is going on
    // Listening has to be reached before the stop, so that StopListen ends a run that is really
    // waiting for terminals.
    ASSERT_TRUE(PumpUntil([&] { return c.CommState() == kCommValueListening; }));
    c.StopListen();
    ASSERT_TRUE(AwaitIdle(c));
}

TEST_F(ConcreteControllerTest, ManualIsNeverCompressed) {
    FillBlock(data_.manual, root_);
    CManualController c(data_, &view_, library_, [](int) {});
    c.Fill();
    // The block asks for compression with 1, yet the result is 0, while the retry count and stop
    // flag do come from the block.
    EXPECT_EQ(c.params().compressed, 0);
    EXPECT_EQ(c.params().retry_count, 5);
    EXPECT_EQ(c.params().stop_on_error, 0);
    EXPECT_EQ(c.command_list().auto_execute, 0);
    EXPECT_EQ(c.params().send_subfolder, 1);
}

TEST_F(ConcreteControllerTest, AutomaticRunsItsCommandsAndAnswersWhetherWorkersStarted) {
    for (int index : {0, 1}) {
        FillBlock(data_.auto_comm[index], root_);
        CFileCmd check;
        check.kind = kCmdCheck;
        data_.auto_comm[index].commands = {check, check};
    }
    CAutoController first(data_, 0, &view_, library_, [](int) {});
    CAutoController second(data_, 1, &view_, library_, [](int) {});
    first.Fill();
    EXPECT_EQ(first.params().compressed, 1);
    EXPECT_EQ(first.params().retry_count, 5);
    EXPECT_EQ(first.command_list().auto_execute, 1);
    ASSERT_EQ(first.command_list().commands.size(), 2u);
    EXPECT_EQ(first.command_list().commands[0].recv_dir, Q(root_ / "recv") + u'/');
    EXPECT_EQ(first.command_list().commands[0].same_file_policy, 2);

    AutoRunStarter starter(first, second);
    // The index counts from 0, so 1 starts the second controller and must leave the first without
    // workers.
    starter.StartAutoRun(1);
    EXPECT_TRUE(second.HasWorkers());
    EXPECT_FALSE(first.HasWorkers());
    ASSERT_TRUE(AwaitIdle(second));
    EXPECT_EQ(library_.Calls("IsConnect") >= 4, true);  // two commands on two destinations

    // The block is changed after Fill, and StartRun still sees it: the run reads the destinations
    // afresh, refusing with none selected and starting once one is.
    data_.auto_comm[0].destinations = {Dest(1, 0)};
    EXPECT_FALSE(first.StartRun());  // nothing selected
    data_.auto_comm[0].destinations = {Dest(1, 1)};
    EXPECT_TRUE(first.StartRun());
    ASSERT_TRUE(AwaitIdle(first));
}

}  // namespace
}  // namespace hxr::transfer::controller_test
