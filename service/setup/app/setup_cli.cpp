#include "service/setup/app/setup_cli.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "service/setup/app/setup_flow.h"
#include "service/setup/app/setup_texts.h"

namespace hxr::setup {
namespace {

void Print(std::FILE* to, const QString& text) {
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
    std::fflush(to);
}

// Parsed arguments; empty for a usage error.
std::optional<Request> Parse(const QStringList& args, QString* root_arg) {
    if (args.isEmpty()) return std::nullopt;
    Request r;
    if (args[0] == QLatin1String("install")) {
        r.action = Action::kInstall;
    } else if (args[0] == QLatin1String("uninstall")) {
        r.action = Action::kUninstall;
    } else {
        return std::nullopt;
    }
    const bool install = r.action == Action::kInstall;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // "--name N" and "--name=N" alike.
        auto value = [&](const char* option, QString* out) {
            const QString name = QLatin1String(option);
            if (a == name && i + 1 < args.size()) {
                *out = args[++i];
                return true;
            }
            if (a.startsWith(name + u'=')) {
                *out = a.mid(name.size() + 1);
                return true;
            }
            return false;
        };
        QString text;
        if (value("--name", &text)) {
            r.name = text.toStdString();
        } else if (value("--root", &text)) {
            *root_arg = text;
        } else if (install && a == QLatin1String("--manual")) {
            r.manual = true;
        } else if (install && a == QLatin1String("--start")) {
            r.start = true;
        } else if (!install && a == QLatin1String("--purge")) {
            r.purge = true;
        } else {
            return std::nullopt;
        }
    }
    return r;
}

}  // namespace

void PrintUsage(bool asked) {
    Print(asked ? stdout : stderr, SetupText(kTextUsage));
}

int RunCommandLine(const QStringList& args, const CommandRunner& run) {
    if (args.size() == 1 &&
        (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        PrintUsage(true);
        return 0;
    }
    QString root_arg;
    std::optional<Request> request = Parse(args, &root_arg);
    if (!request) {
        PrintUsage(false);
        return 2;
    }
    const bool install = request->action == Action::kInstall;
    const MessageSink show = [](int number, const QString& reason) {
        const bool failure = number == kMessageInstallFailed || number == kMessageUninstallFailed;
        Print(failure ? stderr : stdout, SetupText(number));
        if (failure && !reason.isEmpty()) Print(stderr, reason);
    };
    if (!root_arg.isNull()) {
        const QFileInfo folder(root_arg);
        if (root_arg.isEmpty() || !folder.isDir()) {
            if (!install) show(kMessageAboutToUninstall, {});
            show(install ? kMessageInstallFailed : kMessageUninstallFailed,
                 QStringLiteral("%1 is not a folder").arg(root_arg));
            return 1;
        }
        const QString canonical = folder.canonicalFilePath();
        request->root =
            TargetRoot(canonical == QLatin1String("/") ? std::string() : canonical.toStdString());
    }
    request->program_folder = InstallerFolder().toStdString();
    return RunSetup(*request, show, run);
}

}  // namespace hxr::setup
