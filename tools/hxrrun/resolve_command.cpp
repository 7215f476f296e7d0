#include "tools/hxrrun/resolve_command.h"

#include <cstdio>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/run_setup.h"
#include "transfer/core/terminal_name_query.h"

namespace hxrrun {
namespace {

using namespace hxr::transfer;

// As a worker looks a terminal up when it makes its handle.
constexpr int kDefaultAttempts = 3;
constexpr int kDefaultWaitMs = 1000;
constexpr int kMaxAttempts = 100;
constexpr int kMaxWaitMs = 60000;

int Usage(const QString& problem) {
    Fail(problem);
    std::fputs("usage: hxrrun resolve NAME [--attempts N] [--wait MS]\n", stderr);
    return kExitUsage;
}

}  // namespace

int RunResolve(const QStringList& args) {
    if (args.isEmpty() || args.front().startsWith(QLatin1String("--"))) {
        return Usage(QStringLiteral("resolve: which terminal name?"));
    }
    const QString& name = args.front();
    int attempts = kDefaultAttempts;
    int wait_ms = kDefaultWaitMs;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--attempts")) {
            const std::optional<int> n = NumberOption(args, i, 1, kMaxAttempts);
            if (!n)
                return Usage(
                    QStringLiteral("resolve: --attempts takes 1 ... %1").arg(kMaxAttempts));
            attempts = *n;
        } else if (args[i] == QLatin1String("--wait")) {
            const std::optional<int> n = NumberOption(args, i, 1, kMaxWaitMs);
            if (!n)
                return Usage(QStringLiteral("resolve: --wait takes 1 ... %1 ms").arg(kMaxWaitMs));
            wait_ms = *n;
        } else {
            return Usage(QStringLiteral("resolve: unknown argument \"%1\"").arg(args[i]));
        }
    }

    CParamData params;
    if (!LoadSettings(params, false)) return kExitFailed;
    const uint16_t port = params.system_param.def_ni_port;
    const NameQueryResult found = TerminalNameQuery(port).ByName(name, attempts, wait_ms);
    if (!found.found) {
        Fail(QStringLiteral("resolve: no answer for \"%1\" from 127.0.0.1:%2").arg(name).arg(port));
        return kExitFailed;
    }
    std::printf("%s\n", found.address.toLatin1().constData());
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
}

}  // namespace hxrrun
