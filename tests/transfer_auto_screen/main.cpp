// The automatic screens' tests run the real widgets on the offscreen platform.
#include "support/qt_screen_test_main.h"

int main(int argc, char** argv) {
    return hxr::test::RunScreenTests(argc, argv, "auto");
}
