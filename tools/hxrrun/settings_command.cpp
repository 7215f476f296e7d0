#include "tools/hxrrun/settings_command.h"

#include <QJsonDocument>
#include <cstdio>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/settings_json.h"
#include "transfer/core/data_folder.h"
#include "transfer/core/param_data.h"

namespace hxrrun {
namespace {

using hxr::transfer::CParamData;
using hxr::transfer::ParamLoadOptions;
using hxr::transfer::ParamLoadReport;

void Fail(const QString& line) {
    std::fprintf(stderr, "hxrrun: %s\n", line.toLocal8Bit().constData());
}

int Usage(const QString& problem) {
    Fail(problem);
    std::fputs(
        "usage: hxrrun settings show [--service-mode] [--reveal]\n"
        "       hxrrun settings save [--service-mode]\n",
        stderr);
    return kExitUsage;
}

// The data folder made as at start-up, then the settings file loaded from it.
bool Load(CParamData& params, bool service_mode) {
    const hxr::transfer::DataFolderResult folder = hxr::transfer::EnsureDataFolder();
    if (folder.error != 0) {
        Fail(QStringLiteral("cannot make the data folder %1 (%2)")
                 .arg(folder.path)
                 .arg(folder.error));
        return false;
    }
    const ParamLoadReport report = params.LoadAll(hxr::transfer::SettingsFilePath(),
                                                  ParamLoadOptions::ForApplication(service_mode));
    for (const QString& key : report.unreadable_credentials) {
        Fail(QStringLiteral("warning: %1: the protected value cannot be read (damaged, or made "
                            "with another key file); taken as empty, kept in the file")
                 .arg(key));
    }
    return true;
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
    if (!Load(params, service_mode)) return kExitFailed;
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
