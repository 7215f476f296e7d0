// hxrrun settings show|save: the settings file of the data folder, loaded as the application
// loads it.
#pragma once

#include <QStringList>

namespace hxrrun {

int RunSettings(const QStringList& args);

}  // namespace hxrrun
