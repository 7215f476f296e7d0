// hxrrun resolve NAME: a wireless terminal's address from the local name responder.
#pragma once

#include <QStringList>

namespace hxrrun {

int RunResolve(const QStringList& args);

}  // namespace hxrrun
