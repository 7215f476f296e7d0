// HXR_PROGRESS_WINDOW_DUMP=FILE: the window rewrites FILE with what it shows after each update,
// so scripted runs without a screen (and the tests) can see the window of an agent.
#pragma once

#include <QString>

namespace hxrqt {

// Writes text to the dump file when one is asked for; replaced whole, never seen half written.
void DumpWindow(const QString& text);

}  // namespace hxrqt
