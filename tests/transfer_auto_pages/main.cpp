// The automatic screens' pages are tested on their real widgets on the offscreen platform.
#include "support/qt_screen_test_main.h"

int main(int argc, char** argv) {
    return hxr::test::RunScreenTests(argc, argv, "auto_pages");
}
