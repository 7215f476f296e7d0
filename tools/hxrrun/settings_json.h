// The settings as one JSON object: per section an object of every key its block holds, lists as
// arrays of their entries.
#pragma once

#include <QJsonObject>

#include "transfer/core/param_data.h"

namespace hxrrun {

// Credentials show as "***" unless `reveal`.
QJsonObject SettingsJson(hxr::transfer::CParamData& params, bool reveal);

}  // namespace hxrrun
