// hxrrun listen: the listen block's run until a time passes or SIGINT/SIGTERM.
#pragma once

#include <QStringList>

namespace hxrrun {

int RunListen(const QStringList& args);

}  // namespace hxrrun
