#include "tools/hxrrun/run_setup.h"

#include <cstdio>

#include "transfer/core/data_folder.h"

namespace hxrrun {

using hxr::transfer::CParamData;
using hxr::transfer::ParamLoadOptions;
using hxr::transfer::ParamLoadReport;

void Fail(const QString& line) {
    std::fprintf(stderr, "hxrrun: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool LoadSettings(CParamData& params, bool service_mode) {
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

void OpenCommLog(hxr::transfer::CommLogWriter& writer) {
    if (!writer.Install()) return;
    const QString path = hxr::transfer::LogFilePath();
    if (!writer.Open(path)) {
        Fail(QStringLiteral("warning: cannot open the log %1; running without it").arg(path));
    }
}

std::optional<int> ParseNumber(const QString& text, int low, int high) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || text.startsWith(u'+') || text.trimmed() != text || v < low || v > high) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<int> NumberOption(const QStringList& args, qsizetype& i, int low, int high) {
    if (i + 1 >= args.size()) return std::nullopt;
    ++i;
    return ParseNumber(args[i], low, high);
}

}  // namespace hxrrun
