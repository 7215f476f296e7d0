// "--screen auto1|auto2|log" as processes: the screen opens after start-up and the log says
// so; a second start refused by the running instance hands its screen over; "-d" and any other
// value are usage errors.
#include "app_fixture.h"

namespace hxr::transfer::apptest {
namespace {

using ScreenArgumentTest = AppTest;

constexpr int kWayCommandLine = 63020;
constexpr int kWayHandover = 63021;

struct Screen {
    const char* name;
    int log_text;
};
constexpr Screen kScreens[] = {{"auto1", 63014}, {"auto2", 63015}, {"log", 63016}};

std::string Shown(int log_text, int way) {
    return Utf8(TextF(log_text, {Text(way)}));
}

TEST_F(ScreenArgumentTest, OpensTheScreenAfterStartUp) {
    WriteSettings({});
    for (const Screen& s : kScreens) {
        auto app = Start({"--screen", s.name}, s.name);
        ASSERT_TRUE(WaitFrame(*app)) << app->Err();
        EXPECT_TRUE(WaitFor([&] {
            return Log().find(Shown(s.log_text, kWayCommandLine)) != std::string::npos;
        })) << s.name
            << "\n"
            << Log() << app->Err();
        const tooltest::Finished f = CloseByFrame(*app);
        EXPECT_EQ(f.status, 0) << f.err;
    }
}

TEST_F(ScreenArgumentTest, ARefusedSecondStartHandsItsScreenOver) {
    WriteSettings({"PrevMultiInst=1"});
    auto first = Start({}, "first");
    ASSERT_TRUE(WaitFrame(*first)) << first->Err();
    auto second = Start({"--screen", "log"}, "second");
    EXPECT_TRUE(WaitFor([&] {
        return Log().find(Shown(63016, kWayHandover)) != std::string::npos;
    })) << Log()
        << first->Err() << second->Err();
    EXPECT_NE(first->Err().find(T(63047)), std::string::npos) << first->Err();
    const tooltest::Finished b = CloseByFrame(*second);
    EXPECT_EQ(b.status, 1) << b.err;
    EXPECT_EQ(Log().find(Shown(63016, kWayCommandLine)), std::string::npos) << Log();
    EXPECT_EQ(CloseByFrame(*first).status, 0);
}

TEST_F(ScreenArgumentTest, ServiceModeAndOtherValuesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        int text;
        const char* offending;
    };
    const Case cases[] = {
        {{"-d", "--screen", "auto1"}, 63024, ""},
        {{"--screen", "log", "-d"}, 63024, ""},
        {{"--screen"}, 63023, ""},
        {{"--screen", "bogus"}, 63022, "bogus"},
        {{"--screen", "Auto1"}, 63022, "Auto1"},
        {{"--screen", ""}, 63022, ""},
        {{"--screen", "log", "x"}, 63041, "x"},
        {{"--screen", "auto1", "--screen", "log"}, 63041, "--screen"},
        {{"--help", "--screen", "log"}, 63041, "--help"},
    };
    for (const Case& c : cases) {
        const tooltest::Finished f = Run(c.args);
        const std::string said = Utf8(TextF(c.text, {QString::fromLatin1(c.offending)}));
        EXPECT_EQ(f.status, 2) << c.args.back() << "\n" << f.err;
        EXPECT_EQ(f.err.rfind(said + "\n", 0), 0u) << said << "\n" << f.err;
        EXPECT_NE(f.err.find(T(63040)), std::string::npos) << f.err;
        EXPECT_EQ(f.out, "");
    }
    EXPECT_FALSE(fs::exists(SettingsPath()));
    // The usage names the switch and its three screens.
    const tooltest::Finished help = Run({"--help"});
    for (const char* word : {"--screen", "auto1", "auto2", "log"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace hxr::transfer::apptest
