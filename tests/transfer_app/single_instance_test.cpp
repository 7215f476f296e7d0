// One instance at a time, with real processes: PrevMultiInst 0 lets a second one run; 1 makes a
// second interactive start bring the first one's window back and end with 107; a "-d" start
// beside an interactive instance that keeps the token ends silently.
#include "app_fixture.h"

namespace hxr::transfer::apptest {
namespace {

using SingleInstanceTest = AppTest;

TEST_F(SingleInstanceTest, WithoutTheRuleBothRun) {
    WriteSettings({"PrevMultiInst=0"});
    auto first = Start({}, "first");
    ASSERT_TRUE(WaitFrame(*first)) << first->Err();
    auto second = Start({}, "second");
    const auto frame = WaitFrame(*second);
    ASSERT_TRUE(frame) << second->Err();
    EXPECT_EQ(frame->title, T(57344));
    EXPECT_FALSE(Ended(first->pid()));

    const tooltest::Finished a = CloseByFrame(*first);
    const tooltest::Finished b = CloseByFrame(*second);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
}

TEST_F(SingleInstanceTest, SecondInteractiveStartRestoresTheFirstAndEnds) {
    WriteSettings({"PrevMultiInst=1", "MinimizeStart=1", "TaskTrayIcon=0"});
    auto first = Start({}, "first");
    ASSERT_TRUE(WaitFrame(*first)) << first->Err();
    EXPECT_EQ(first->Err().find(T(63047)), std::string::npos);

    auto second = Start({}, "second");
    // The second one shows 107 over nothing; it is closed as the service would close it.
    ASSERT_TRUE(WaitFor([&] { return first->Err().find(T(63047)) != std::string::npos; }))
        << first->Err() << second->Err();
    const tooltest::Finished b = CloseByFrame(*second);
    EXPECT_EQ(b.status, 1) << b.err;
    EXPECT_FALSE(Ended(first->pid()));

    // While the first one runs, the service's instance stays out without a word on screen.
    const tooltest::Finished service = Run({"-d"});
    EXPECT_EQ(service.status, 1) << service.err;
    EXPECT_EQ(service.err, T(63043) + "\n");

    const tooltest::Finished a = CloseByFrame(*first);
    EXPECT_EQ(a.status, 0) << a.err;
    // The token went with the first one.
    auto third = Start({}, "third");
    ASSERT_TRUE(WaitFrame(*third)) << third->Err();
    EXPECT_EQ(CloseByFrame(*third).status, 0);
}

TEST_F(SingleInstanceTest, ServiceInstanceNeverKeepsTheToken) {
    WriteSettings({"PrevMultiInst=1"});
    auto service = Start({"-d"}, "service");
    ASSERT_TRUE(WaitFrame(*service)) << service->Err();
    auto user = Start({}, "user");
    ASSERT_TRUE(WaitFrame(*user)) << user->Err();
    EXPECT_EQ(CloseByFrame(*user).status, 0);
    EXPECT_EQ(CloseByFrame(*service).status, 0);
}

}  // namespace
}  // namespace hxr::transfer::apptest
