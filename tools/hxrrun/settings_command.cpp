#include "tools/hxrrun/settings_command.h"

#include <QJsonDocument>
#include <cstdio>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/run_setup.h"
#include "tools/hxrrun/settings_json.h"
#include "transfer/core/data_folder.h"
#include "transfer/core/param_data.h"

namespace hxrrun {
namespace {

using hxr::transfer::CParamData;

int Usage(const QString& problem) {
    Fail(problem);
    std::fputs(
        "usage: hxrrun settings show [--service-mode] [--reveal]\n"
        "       hxrrun settings save [--service-mode]\n",
        stderr);
    return kExitUsage;
}

}  // namespace

int RunSettings(const QStringList& args) {
    if (args.isEmpty()) return Usage(QStringLiteral("settings: show or save?"));
    const QString& action = args.front();
    const bool show = action == QLatin1String("show");
    if (!show && action != QLatin1String("save")) {
        return Usage(QStringLiteral("settings: unknown action \"%1\"").arg(action));
    }
    bool service_mode = false;
    bool reveal = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--service-mode")) {
            service_mode = true;
        } else if (show && args[i] == QLatin1String("--reveal")) {
            reveal = true;
        } else {
            return Usage(
                QStringLiteral("settings %1: unknown argument \"%2\"").arg(action, args[i]));
        }
    }

    CParamData params;
    if (!LoadSettings(params, service_mode)) return kExitFailed;
    if (show) {
        const QByteArray json =
            QJsonDocument(SettingsJson(params, reveal)).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
    }
    const hxr::transfer::ParamSaveResult saved = params.SaveAll(hxr::transfer::SettingsFilePath());
    if (!saved.ok()) {
        Fail(saved.message);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace hxrrun
