// A remote start is the automatic screen's connect test: modified settings are asked about
// (7001) first; No starts nothing, Yes saves, then the run starts. Without a user it is Yes.
#include "transfer/core/service_mode.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer::view_test {
namespace {

struct StartRow {
    bool service;
    int answer;  // 0: no box is shown
    bool runs;
};

class RemoteStartTest : public ViewTest, public ::testing::WithParamInterface<StartRow> {
  protected:
    void TearDown() override {
        SetServiceMode(false);
        ViewTest::TearDown();
    }
};

TEST_P(RemoteStartTest, ModifiedSettingsAreSavedBeforeTheRun) {
    const StartRow row = GetParam();
    BlockingLibrary library;
    PrepareSettings([](CParamData& d) { d.auto_comm[0].destinations = {LoopbackDestination(5)}; });
    StartView(&library);
    SetServiceMode(row.service);
    doc_->data().system_param.search_timeout = 27;
    doc_->SetModified(true);
    if (row.answer != 0) boxes_.Expect(row.answer, Text(7001));

    EXPECT_EQ(view_->StartAutoRun(0), row.runs);
    EXPECT_EQ(view_->GetCommMode(), row.runs ? kCommAuto1 : 0);
    CParamData reread;
    reread.LoadAll(doc_->path(), ParamLoadOptions{});
    EXPECT_EQ(reread.system_param.search_timeout == 27, row.runs);
    EXPECT_EQ(doc_->IsModified(), !row.runs);
    if (row.answer != 0) {
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].buttons, kMbYesNo);
    }
    if (row.runs) {
        ASSERT_TRUE(ServeFor([&] { return library.BlockedConnects() == 1; }));
        view_->automatic(0).controller().CancelAll();
        ASSERT_TRUE(ServeFor([&] { return remote_.runs_ended == std::vector<int>{0}; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoteStartTest,
                         ::testing::Values(StartRow{false, kIdYes, true},
                                           StartRow{false, kIdNo, false}, StartRow{true, 0, true}));

TEST_F(ViewTest, AFailedSaveStartsNoRun) {
    BlockingLibrary library;
    PrepareSettings();
    // The settings file's folder becomes a plain file: the save cannot write.
    CHxrTransferDoc unwritable(Path("blocker") + QStringLiteral("/HxrTransfer.ini"));
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CHxrTransferView view(unwritable, face_);
    view.SetLinkLibrary(&library);
    view.Start(ParamLoadOptions{});
    // A setting that passes the screen's checks, shown on its screen.
    CAutoCommParam& setting = unwritable.data().auto_comm[0];
    setting.destinations = {LoopbackDestination(6)};
    setting.recv_dir = Path("recv") + u'/';
    setting.send_dir = Path("send") + u'/';
    view.Screen(kScreenAuto1)->OnShow();
    unwritable.SetModified(true);
    boxes_.Expect(kIdYes, Text(7001));
    EXPECT_FALSE(view.StartAutoRun(0));
    EXPECT_EQ(view.GetCommMode(), 0);
    EXPECT_TRUE(unwritable.IsModified());
}

}  // namespace
}  // namespace hxr::transfer::view_test
