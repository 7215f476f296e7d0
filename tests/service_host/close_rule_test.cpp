// Which of the application's windows the service asks to close.
#include "service/host/close_rule.h"

#include <gtest/gtest.h>

namespace {

using hxr::service::IsCloseTarget;
using hxr::service::PickCloseTargets;

// Checks the choice of windows in two steps: IsCloseTarget() on one class and title at a time,
// then PickCloseTargets() on a whole list. In these cases a window is chosen when its title is
// exactly the Japanese, English or Chinese one and its class is neither of the two refused ones.
struct Case {
    const char* class_name;
    const char* title;
    bool closed;
};

TEST(CloseRule, TitleAndClassTable) {
    // The rows with a trailing space, lower case or a shortened title show that the whole title
    // must match, case included.
    const Case cases[] = {
        {"HxrTransferFrame", "HX-Rシリーズ データ転送ソフト", true},
        {"HxrTransferFrame", "HX-R Series Data Transfer Software", true},
        {"HxrTransferFrame", "HX-R系列 数据传送软件", true},
        {"AnyClass", "HX-R Series Data Transfer Software", true},
        {"tooltips_class32", "HX-R Series Data Transfer Software", false},
        {"ComboLBox", "HX-Rシリーズ データ転送ソフト", false},
        {"HxrTransferFrame", "HX-R Series Data Transfer Software ", false},
        {"HxrTransferFrame", "hx-r series data transfer software", false},
        {"HxrTransferFrame", "HX-R Series", false},
        {"HxrTransferFrame", "", false},
        {"AxDmyWindow", "HX-700", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCloseTarget(c.class_name, c.title), c.closed)
            << c.class_name << " / " << c.title;
    }
}

TEST(CloseRule, PicksInOrder) {
    std::vector<plat::msg::WindowInfo> windows(4);
    windows[0] = {.hwnd = 11, .class_name = "ComboLBox", .title = "HX-R系列 数据传送软件"};
    windows[1] = {.hwnd = 12, .class_name = "HxrTransferFrame", .title = "HX-R系列 数据传送软件"};
    windows[2] = {.hwnd = 13, .class_name = "Other", .title = "Other"};
    windows[3] = {.hwnd = 14, .class_name = "Dialog", .title = "HX-Rシリーズ データ転送ソフト"};
    // Window 11 has a matching title but a refused class, and 13 has no matching title, so 12 and
    // 14 remain in list order.
    EXPECT_EQ(PickCloseTargets(windows), (std::vector<plat::msg::HWND>{12, 14}));
}

}  // namespace
