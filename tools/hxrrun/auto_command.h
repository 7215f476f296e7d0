// hxrrun auto 1|2: one automatic setting run now, a JSON line per destination and command.
#pragma once

#include <QStringList>

namespace hxrrun {

int RunAuto(const QStringList& args);

}  // namespace hxrrun
