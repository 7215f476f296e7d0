/*
 * Keeps a private copy of the system settings for one screen and moves the values both ways
 * between that copy and the document's system_param block. Showing the screen loads the copy;
 * edits change only the copy and raise the document's modified flag. A save checks, collects and
 * writes, in that order, and only after a good write is the log-echo listener given the settings
 * from before and after. The Top button reads the modified flag to decide whether to ask about
 * saving before it leaves.
 */
#include "transfer/screens/model/sys_param_model.h"

#include <QStringList>
#include <algorithm>

#include "hxcomm.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/name_checks.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/detail_dialog_model.h"
#include "transfer/screens/model/remote_link.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextProductTitle = 1306;
constexpr int kTextRightsFirst = 123;
constexpr int kTextRightsSecond = 124;
constexpr int kTextSaveChanges = 7001;
constexpr int kTextTopPressed = 9057;
constexpr int kFileVersionParts = 4;
constexpr int kEchoKind = 0;

// Only the value 1 asks for a listener; the port goes along even when the echo is off.
ListenerWish EchoWish(const CSystemParam& p) {
    return {p.echo_log == 1, p.echo_log_port};
}

}  // namespace

QString FileVersionText(const QString& version) {
    const QStringList given = version.split(u'.');
    QStringList parts;
    for (int i = 0; i < kFileVersionParts; ++i) {
        const int n = i < given.size() ? given[i].toInt() : 0;  // toInt gives 0 for no number
        parts << QString::number(n);
    }
    return parts.join(u'.');
}

QString ProgramVersion() {
    return QStringLiteral(HXR_APP_VERSION);
}

CSysParamModel::CSysParamModel(CHxrTransferDoc& doc, CHxrTransferView& view)
    : doc_(doc), view_(view) {}

void CSysParamModel::Modified() {
    doc_.SetModified(true);
    emit changed();
}

void CSysParamModel::LoadFromSettings() {
    const CSystemParam& p = doc_.data().system_param;
    fields_.search_timeout = p.search_timeout;
    fields_.echo_log = p.echo_log == 1;
    fields_.echo_log_port = p.echo_log_port;
    fields_.def_lan_port = p.def_lan_port;
    fields_.def_rf_port = p.def_rf_port;
    doc_.SetModified(false);
    emit changed();
}

bool CSysParamModel::Validate() {
    // No control edits the timeout: the stored value is checked.
    if (fields_.search_timeout >= kSearchTimeoutMin &&
        fields_.search_timeout <= kSearchTimeoutMax) {
        return true;
    }
    return ShowRangeMessage(kSearchTimeoutMin, kSearchTimeoutMax);
}

void CSysParamModel::CollectIntoSettings() {
    CSystemParam& p = doc_.data().system_param;
    p.search_timeout = fields_.search_timeout;
    p.log_format = 0;
    p.echo_log = fields_.echo_log ? 1 : 0;
    p.echo_log_port = fields_.echo_log_port;
    p.def_lan_port = fields_.def_lan_port;
    p.def_rf_port = fields_.def_rf_port;
}

bool CSysParamModel::Save() {
    if (!Validate()) return false;
    // Taken before CollectIntoSettings overwrites system_param; later, both wishes would be equal
    // and the listener rule would see no change.
    const ListenerWish before = EchoWish(doc_.data().system_param);
    CollectIntoSettings();
    if (!doc_.Save().ok()) return false;
    doc_.SetModified(false);
    ApplyListenerRule(view_.remote_link(), kEchoKind, 0, before,
                      EchoWish(doc_.data().system_param));
    return true;
}

void CSysParamModel::SetEchoLog(bool on) {
    fields_.echo_log = on;
    Modified();
}

void CSysParamModel::SetEchoLogPort(int port) {
    // A port of 0 becomes 1 and 70000 becomes 65535.
    fields_.echo_log_port = std::clamp(port, kEchoLogPortMin, kEchoLogPortMax);
    Modified();
}

QString CSysParamModel::VersionText() const {
    // The multi-argument form of arg replaces the markers in one pass, so a percent sign inside a
    // text is not taken for a marker.
    return QStringLiteral("%1\r\n%2\r\n%3\r\nVer %4 (%5)")
        .arg(Text(kTextProductTitle), Text(kTextRightsFirst), Text(kTextRightsSecond),
             FileVersionText(ProgramVersion()), QString::fromLatin1(hxcommGetVersion()));
}

void CSysParamModel::OnRegisterButton() {
    // The dialog writes the settings file itself; what the user changed here stays unsaved.
    const bool was_modified = doc_.IsModified();
    (void)view_.RunUnitRegistration(kRegisterUsb);
    doc_.SetModified(was_modified);
}

void CSysParamModel::OnDetailButton() {
    if (detail_runner_ == nullptr) return;
    CDetailDialogModel detail(doc_);
    doc_.RaisePopup();
    detail_runner_->Run(detail);
    doc_.LowerPopup();
}

void CSysParamModel::OnTopButton() {
    if (doc_.IsModified()) {
        const int answer = MessageBoxService(Text(kTextSaveChanges), kMbYesNoCancel, kIdYes);
        if (answer == kIdCancel) return;
        if (answer == kIdYes && !Save()) return;
    }
    // After No, nothing was collected: the document keeps its old values and OnShow reloads them
    // next time. The flag is cleared so that closing does not ask about edits already dropped.
    doc_.SetModified(false);
    view_.ShowScreen(kScreenLauncher);
    LogWrite(kLogDetail, 0, Text(kTextTopPressed));
}

}  // namespace hxr::transfer
