// The installer's tests run its dialog on the offscreen platform.
#include "support/qt_widgets_main.h"

int main(int argc, char** argv) {
    return hxr::test::RunWidgetTests(argc, argv);
}
