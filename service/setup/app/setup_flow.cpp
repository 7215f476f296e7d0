#include "service/setup/app/setup_flow.h"

#include "platform/proc_paths.h"
#include "service/setup/app/setup_texts.h"
#include "service/setup/service_name.h"
#include "service/setup/target_state.h"

namespace hxr::setup {
namespace {

QString RefusalReason(Refusal refusal, const Request& r) {
    const QString unit = QString::fromStdString(TargetRoot::UnitFileName(r.name));
    const QString program = QString::fromStdString(r.program_folder + "/" + kServiceProgram);
    switch (refusal) {
        case Refusal::kBadName:
            return SetupText(kTextBadName);
        case Refusal::kNeedsRoot:
            return SetupText(kTextNeedsRoot);
        case Refusal::kNoProgram:
            return SetupText(kTextNoProgram).arg(program);
        case Refusal::kBadProgramPath:
            return QStringLiteral("the service program's path holds a control character");
        case Refusal::kInUse:
            return QStringLiteral("a unit %1 already exists").arg(unit);
        case Refusal::kNotInstalled:
            return QStringLiteral("no unit %1 in %2")
                .arg(unit, QString::fromStdString(r.root.Host(kUnitFolder)));
        case Refusal::kNone:
            break;
    }
    return {};
}

}  // namespace

QString InstallerFolder() {
    return QString::fromStdString(plat::proc::SelfExeDir());
}

int RunSetup(Request r, const MessageSink& show, const CommandRunner& run) {
    const bool install = r.action == Action::kInstall;
    const int failed = install ? kMessageInstallFailed : kMessageUninstallFailed;
    if (!install) show(kMessageAboutToUninstall, {});
    r.display_name = SetupText(kTextDisplayName).toStdString();
    r.description = SetupText(kTextDescription).toStdString();

    // An invalid name is never looked up as a path.
    const TargetState state =
        IsValidServiceName(r.name) ? ProbeTarget(r.root, r.name) : TargetState{.privileged = true};
    const Plan plan = MakePlan(r, state);
    if (plan.refusal != Refusal::kNone) {
        show(failed, RefusalReason(plan.refusal, r));
        return RefusalExitStatus(plan.refusal);
    }
    const RunOutcome outcome = RunPlan(plan, r.action, r.root, run);
    if (!outcome.done) {
        show(failed, QString::fromStdString(outcome.failure));
        return 1;
    }
    show(install ? kMessageInstalled : kMessageUninstalled, {});
    return 0;
}

}  // namespace hxr::setup
