// The interactive program's end: SIGTERM is the end of the session (logged, communication
// stopped without asking), WM_CLOSE to its frame closes the main window as its close button does.
#include "app_fixture.h"

namespace hxr::transfer::apptest {
namespace {

using DesktopTest = AppTest;

TEST_F(DesktopTest, SigtermEndsTheSession) {
    WriteSettings({});
    auto app = Start({}, "desktop");
    ASSERT_TRUE(WaitFrame(*app)) << app->Err();
    app->Signal(SIGTERM);
    const tooltest::Finished f = app->Wait();
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_NE(Log().find("\tHxrTransfer Session End"), std::string::npos) << Log();
}

TEST_F(DesktopTest, WmCloseClosesTheWindowWithoutASessionEnd) {
    WriteSettings({});
    auto app = Start({}, "desktop");
    ASSERT_TRUE(WaitFrame(*app)) << app->Err();
    const tooltest::Finished f = CloseByFrame(*app);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(Log().find("Session End"), std::string::npos) << Log();
}

}  // namespace
}  // namespace hxr::transfer::apptest
