#include "transfer/screens/model/listen_screen_model.h"

#include <algorithm>
#include <utility>

#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/name_checks.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextCom = 61206;
constexpr int kTextUsb = 61207;
constexpr int kTextLan = 61208;
constexpr int kTextWireless = 61209;
constexpr int kTextSaveChanges = 7001;
constexpr int kTextDeleteSettings = 7021;
constexpr int kTextTopPressed = 9057;

constexpr int kStateIdle = 0;
constexpr int kStateConnecting = 1;
constexpr int kStateDisconnecting = 2;
constexpr int kStateListen = 0x41;
constexpr int kFirstCommunicatingState = 257;
constexpr int kLastCommunicatingState = 515;

// Folders as the block stores them: with a trailing separator, an empty one left empty.
QString StoredFolder(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

bool IsSerialType(int type) {
    return type == kCradleCom;
}

}  // namespace

QString DestinationTypeText(int type) {
    switch (type) {
        case kCradleUsb:
            return Text(kTextUsb);
        case kCradleCom:
        case kCradleModemListen:
        case kCradleModem:
            return Text(kTextCom);
        case kCradleLan:
            return Text(kTextLan);
        case kCradleWireless:
            return Text(kTextWireless);
        default:
            return {};
    }
}

QString DestinationKey(const QString& name, int type) {
    return name + DestinationTypeText(type);
}

int ComNumberOf(const QString& name) {
    const int at = name.indexOf(QStringLiteral("COM"));
    if (at < 0) return -1;
    int i = at + 3;
    int number = -1;
    while (i < name.size() && name[i].isDigit() && number < 100000) {
        number = (number < 0 ? 0 : number * 10) + name[i].digitValue();
        ++i;
    }
    return number;
}

bool IsSerialModemPair(const QString& name_a, int type_a, const QString& name_b, int type_b) {
    const bool pair = (IsSerialType(type_a) && type_b == kCradleModem) ||
                      (type_a == kCradleModem && IsSerialType(type_b));
    if (!pair) return false;
    const int com = ComNumberOf(name_a);
    return com >= 0 && com == ComNumberOf(name_b);
}

CListenCommModel::CListenCommModel(CHxrTransferDoc& doc, CHxrTransferView& view)
    : CListenScreenModel(doc, view), doc_(doc), view_(view) {
    LoadFromSettings();
}

CListenCommModel::~CListenCommModel() = default;

void CListenCommModel::Modified() {
    doc_.SetModified(true);
    emit changed();
}

void CListenCommModel::FillRows(const std::vector<TransDestination>& entries) {
    rows_.clear();
    for (const TransDestination& entry : entries) rows_.push_back({entry, entry.selected == 1});
}

void CListenCommModel::LoadFromSettings() {
    const CListenCommParam& block = doc_.data().listen;
    fields_.auto_startup = block.auto_startup == 1;
    fields_.modem_mode_enable = block.modem_mode_enable == 1;
    fields_.auto_exit = block.auto_exit_on_listening == 1;
    fields_.recv_dir = StoredFolder(block.recv_dir);
    fields_.send_dir = StoredFolder(block.send_dir);
    fields_.exist_sub_recv_dir = block.exist_sub_recv_dir == 1;
    fields_.same_file_policy = std::clamp(block.same_file_policy, 0, 2);
    FillRows(block.destinations);
    doc_.SetModified(false);
    emit changed();
}

void CListenCommModel::ReloadDestinations() {
    FillRows(doc_.data().listen.destinations);
    emit changed();
}

bool CListenCommModel::Validate() {
    const int checked = static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const ListenRow& r) { return r.checked; }));
    return PassOrShow(DestinationFoldersError(static_cast<int>(rows_.size()), checked,
                                              fields_.recv_dir, fields_.send_dir));
}

void CListenCommModel::CollectIntoSettings() {
    CListenCommParam& block = doc_.data().listen;
    std::vector<TransDestination> list;
    list.reserve(rows_.size());
    for (const ListenRow& row : rows_) {
        const auto same = [&](const TransDestination& e) {
            return (e.name == row.name() && e.ht.cradle_type == row.type()) ||
                   IsSerialModemPair(e.name, e.ht.cradle_type, row.name(), row.type());
        };
        const auto found = std::find_if(block.destinations.begin(), block.destinations.end(), same);
        TransDestination entry;
        if (found != block.destinations.end()) {
            entry = *found;
            entry.selected = row.checked ? 1 : 0;
        } else {
            entry.ht.cradle_type = static_cast<uint16_t>(row.type());
            entry.name = row.name();
            entry.selected = 0;
        }
        list.push_back(std::move(entry));
    }
    block.auto_startup = fields_.auto_startup ? 1 : 0;
    block.modem_mode_enable = fields_.modem_mode_enable ? 1 : 0;
    block.recv_dir = StoredFolder(fields_.recv_dir);
    block.send_dir = StoredFolder(fields_.send_dir);
    block.exist_sub_recv_dir = fields_.exist_sub_recv_dir ? 1 : 0;
    block.same_file_policy = fields_.same_file_policy;
    block.destinations = std::move(list);
}

bool CListenCommModel::Save() {
    if (!Validate()) return false;
    CollectIntoSettings();
    if (!doc_.Save().ok()) return false;
    doc_.SetModified(false);
    return true;
}

void CListenCommModel::Start() {
    if (!StartListening()) {
        // Nothing started: no state message will come to end the request.
        start_requested_ = false;
        start_enabled_ = true;
    } else {
        start_enabled_ = false;
    }
    emit changed();
}

void CListenCommModel::SetAutoStartup(bool on) {
    fields_.auto_startup = on;
    Modified();
}

void CListenCommModel::SetModemModeEnable(bool on) {
    fields_.modem_mode_enable = on;
    Modified();
}

void CListenCommModel::SetRecvDir(const QString& folder) {
    if (folder == fields_.recv_dir) return;
    fields_.recv_dir = folder;
    Modified();
}

void CListenCommModel::SetSendDir(const QString& folder) {
    if (folder == fields_.send_dir) return;
    fields_.send_dir = folder;
    Modified();
}

void CListenCommModel::SetExistSubRecvDir(bool on) {
    fields_.exist_sub_recv_dir = on;
    Modified();
}

void CListenCommModel::SetSameFilePolicy(int policy) {
    fields_.same_file_policy = std::clamp(policy, 0, 2);
    Modified();
}

bool CListenCommModel::ModemBoxShown() const {
    return doc_.data().listen.modem_mode == 1;
}

void CListenCommModel::ToggleRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    SetRowChecked(row, !rows_[static_cast<size_t>(row)].checked);
}

void CListenCommModel::SetRowChecked(int row, bool on) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(row)].checked = on;
    Modified();
}

void CListenCommModel::MenuOpened() {
    doc_.RaisePopup();
}

void CListenCommModel::MenuClosed() {
    doc_.LowerPopup();
}

void CListenCommModel::OnMenuCommand(int command) {
    switch (command) {
        case kCmdCheckAll:
        case kCmdUncheckAll:
            for (ListenRow& row : rows_) row.checked = command == kCmdCheckAll;
            Modified();
            break;
        case kCmdAddUnit:
            AddUnits(kRegisterUsb);
            break;
        case kCmdAddLanUnit:
            AddUnits(kRegisterLan);
            break;
        default:
            break;
    }
}

void CListenCommModel::AddUnits(int mode) {
    std::vector<std::pair<QString, int>> remembered;
    for (const ListenRow& row : rows_) {
        if (row.checked) remembered.emplace_back(row.name(), row.type());
    }
    const bool was_modified = doc_.IsModified();
    if (!view_.RunUnitRegistration(mode)) return;
    doc_.SetModified(was_modified);
    for (ListenRow& row : rows_) {
        const QString key = DestinationKey(row.name(), row.type());
        row.checked = std::any_of(remembered.begin(), remembered.end(), [&](const auto& r) {
            return DestinationKey(r.first, r.second) == key ||
                   IsSerialModemPair(r.first, r.second, row.name(), row.type());
        });
    }
    emit changed();
}

void CListenCommModel::OnStartButton() {
    if (!Validate()) return;
    if (doc_.IsModified()) {
        if (MessageBoxService(Text(kTextSaveChanges), kMbYesNo, kIdYes) != kIdYes) return;
        if (!Save()) return;
    }
    start_requested_ = true;
    Start();
}

void CListenCommModel::OnStopButton() {
    StopListening();
}

void CListenCommModel::OnSaveButton() {
    if (view_.ConfirmLeaveComm() == 1) (void)Save();
}

void CListenCommModel::OnDeleteButton() {
    if (view_.ConfirmLeaveComm() != 1) return;
    if (MessageBoxService(Text(kTextDeleteSettings), kMbYesNo, kIdNo) != kIdYes) return;
    // Defaults of every listening value; the registered units stay, none selected, and so does
    // ModemMode (whether modems are fitted at all, not a choice on this screen).
    CListenCommParam& block = doc_.data().listen;
    const QString folder = doc_.data().options().program_folder;
    block.enabled = 0;
    block.auto_startup = 0;
    block.modem_mode_enable = 0;
    block.auto_exit_on_listening = 0;
    block.disable_close_on_listening = 0;
    block.socket_server_mode = 1;
    block.recv_dir = folder;
    block.send_dir = folder;
    block.exist_sub_recv_dir = 0;
    block.same_file_policy = 0;
    for (TransDestination& d : block.destinations) d.selected = 0;
    (void)doc_.SaveSection(CListenCommParam::kSection);
    doc_.SetModified(false);
    LoadFromSettings();
}

void CListenCommModel::OnTopButton() {
    if (start_requested_) return;
    if (doc_.IsModified()) {
        const int answer = MessageBoxService(Text(kTextSaveChanges), kMbYesNoCancel, kIdYes);
        if (answer == kIdCancel) return;
        if (answer == kIdYes && (view_.ConfirmLeaveComm() != 1 || !Save())) return;
    }
    doc_.SetModified(false);
    Top();
    LogWrite(kLogDetail, 0, Text(kTextTopPressed));
}

void CListenCommModel::OnBrowse(Folder which) {
    if (!browser_) return;
    const QString& current = which == kReceiveFolder ? fields_.recv_dir : fields_.send_dir;
    const std::optional<QString> chosen = browser_(current);
    if (!chosen) return;
    const QString folder = StoredFolder(*chosen);
    if (which == kReceiveFolder) {
        fields_.recv_dir = folder;
    } else {
        fields_.send_dir = folder;
    }
    Modified();
}

void CListenCommModel::OnCommState(int value) {
    start_requested_ = false;
    switch (value) {
        case kStateIdle:
            state_art_ = kArtIdle;
            view_.SetCloseLock(false);
            start_shown_ = true;
            start_enabled_ = true;
            break;
        case kStateConnecting:
            state_art_ = kArtConnecting;
            start_shown_ = false;
            break;
        case kStateDisconnecting:
            // The close lock stays until the workers are gone (the base below): closing while
            // they end would have to ask whether to cut a communication that is already ending.
            state_art_ = kArtDisconnecting;
            start_shown_ = false;
            break;
        case kStateListen:
            // Only the first listening report of a start is shown (and remembered).
            if (last_state_ != -1 && last_state_ != kStateConnecting) {
                CListenScreenModel::OnCommState(value);
                emit changed();
                return;
            }
            state_art_ = kArtListening;
            start_shown_ = false;
            break;
        default:
            start_shown_ = false;
            if (value >= kFirstCommunicatingState && value <= kLastCommunicatingState) {
                state_art_ = kArtCommunicating;
            }
            break;
    }
    last_state_ = value;
    CListenScreenModel::OnCommState(value);
    emit changed();
}

void CListenCommModel::OnCommunicationEnded() {
    if (!fields_.auto_exit) return;
    const auto& running = controller().destinations();
    const auto selected = std::count_if(running.begin(), running.end(),
                                        [](const TransDestination& d) { return d.selected == 1; });
    if (selected != 1 || IsClosingAfterComm() || view_.Stopping()) return;
    // Without a window (the service's instance) the frame counts as disabled: it keeps listening.
    if (IsServiceMode()) return;
    if (window_enabled_ && !window_enabled_()) return;
    if (doc_.PopupCount() != 0) return;
    SetClosingAfterComm(true);
    if (view_.GetCommMode() == kCommListening) StopListening();
    LoadFromSettings();
    view_.face().PostClose();
}

}  // namespace hxr::transfer
