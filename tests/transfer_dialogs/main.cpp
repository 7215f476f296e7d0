// The dialog tests run widgets on the offscreen platform.
#include "support/qt_widgets_main.h"

int main(int argc, char** argv) {
    return hxr::test::RunWidgetTests(argc, argv);
}
