#include "transfer/screens/model/auto_commands_model.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "transfer/core/message_box_service.h"
#include "transfer/core/name_checks.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/number_text.h"
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {
namespace {

bool IsListedType(int kind) {
    return kind >= kCmdSend && kind <= kCmdDelete;
}

// The part of `path` below `folder`, comparing without case as the folders were typed on a
// system that ignores it; nullopt when the path is not below the folder (an empty folder holds
// nothing).
std::optional<QString> RestBelow(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return std::nullopt;
    QString prefix = QDir::cleanPath(folder);
    if (!prefix.endsWith(u'/')) prefix += u'/';
    const QString clean = QDir::cleanPath(path);
    if (clean.size() <= prefix.size() || !clean.startsWith(prefix, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return clean.mid(prefix.size()).replace(u'/', u'\\');
}

}  // namespace

CAutoSelFileModel::CAutoSelFileModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc), view_(view), index_(index) {}

CAutoSelFileModel::~CAutoSelFileModel() = default;

void CAutoSelFileModel::Load(const CAutoCommParam& setting) {
    retry_text_ = QString::number(setting.retry_count);
    stop_on_err_ = setting.stop_on_err == 1;
    compressed_ = setting.is_compressed == 1;
    // A file may hold more than the list takes: all are shown, Add stays refused.
    commands_ = setting.commands;
    selected_ = -1;
    emit changed();
}

bool CAutoSelFileModel::Validate() {
    return WholeNumberIn(retry_text_, kRetryMin, kRetryMax) ||
           ShowRangeMessage(kRetryMin, kRetryMax);
}

void CAutoSelFileModel::Collect(CAutoCommParam& setting) {
    // Unchecked text (a run without a user skips Validate) keeps the stored count.
    if (const std::optional<int> retries = WholeNumber(retry_text_)) setting.retry_count = *retries;
    setting.stop_on_err = stop_on_err_ ? 1 : 0;
    setting.is_compressed = compressed_ ? 1 : 0;
    setting.commands = commands_;
}

QString CAutoSelFileModel::CellText(const CFileCmd& command, int column) {
    switch (column) {
        case 0:
            return IsListedType(command.kind) ? Text(kTextTypeFirst + command.kind) : QString();
        case 1:
            if (command.kind != kCmdRename) return command.remote_file_name;
            return QStringLiteral("%1 %2 %3")
                .arg(command.remote_file_name, Text(CInputFileNameDlgModel::kTextArrowDown),
                     command.new_file);
        case 2:
            return command.kind == kCmdRename || command.kind == kCmdDelete
                       ? QString()
                       : command.local_file_name;
        default:
            return {};
    }
}

QString CAutoSelFileModel::ColumnTitle(int column) {
    return column >= 0 && column < kColumnCount ? Text(kTextColumnFirst + column) : QString();
}

void CAutoSelFileModel::Select(int row) {
    const int next = row >= 0 && row < int(commands_.size()) ? row : -1;
    if (next == selected_) return;
    selected_ = next;
    emit changed();
}

void CAutoSelFileModel::SetRetryText(const QString& text) {
    const QString next = NumberEditText(text);
    if (next == retry_text_) return;
    retry_text_ = next;
    MarkModified();
}

void CAutoSelFileModel::StepRetry(int delta) {
    const QString text = StepNumberText(retry_text_, delta, kRetryMin, kRetryMax);
    if (text == retry_text_) return;
    retry_text_ = text;
    MarkModified();
}

void CAutoSelFileModel::SetStopOnErr(bool on) {
    stop_on_err_ = on;
    MarkModified();
}

void CAutoSelFileModel::SetCompressed(bool on) {
    // Terminals without ZIP support would get the files in a form they cannot read.
    compressed_ = on && MessageBoxService(Text(kTextZipQuestion), kMbYesNo, kIdNo) == kIdYes;
    MarkModified();
}

void CAutoSelFileModel::Add() {
    if (!CanAdd()) return;
    CFileCmd command;
    command.kind = kCmdSend;
    if (RunEditor(command)) Append(command);
}

void CAutoSelFileModel::Edit() {
    if (selected_ < 0) return;
    CFileCmd command = commands_[size_t(selected_)];
    if (!RunEditor(command)) return;
    commands_[size_t(selected_)] = command;
    MarkModified();
}

void CAutoSelFileModel::Delete() {
    if (selected_ < 0) return;
    commands_.erase(commands_.begin() + selected_);
    selected_ = std::min(selected_, int(commands_.size()) - 1);
    MarkModified();
}

void CAutoSelFileModel::MoveUp() {
    if (selected_ > 0) Swap(selected_, selected_ - 1);
}

void CAutoSelFileModel::MoveDown() {
    if (selected_ >= 0 && selected_ + 1 < int(commands_.size())) Swap(selected_, selected_ + 1);
}

void CAutoSelFileModel::Drop(const QStringList& paths) {
    const CInputFileNameDlgModel::Folders folders = EditorFolders();
    for (const QString& path : paths) {
        if (commands_.size() >= size_t(kMaxCommands)) break;
        const QFileInfo info(path);
        if (!info.exists() || info.isDir()) continue;
        CFileCmd command;
        std::optional<QString> rest = RestBelow(path, folders.send_folder);
        if (rest) {
            command.kind = kCmdSend;
        } else if ((rest = RestBelow(path, folders.receive_folder))) {
            command.kind = kCmdReceive;
        } else {
            ShowCheckMessage(kMsgNotInFolders);
            return;
        }
        command.local_file_name = *rest;
        command.remote_file_name = u'\\' + *rest;
        if (RunEditor(command)) Append(command);
    }
}

CInputFileNameDlgModel::Folders CAutoSelFileModel::EditorFolders() const {
    // The stored folders with the live subfolder flags the destinations page keeps up to date.
    const auto& settings = doc_.data().auto_comm;
    const CAutoCommParam& setting =
        settings[size_t(std::clamp(index_, 0, int(settings.size()) - 1))];
    return {setting.send_dir, setting.recv_dir, setting.exist_sub_send_dir == 1,
            setting.exist_sub_recv_dir == 1};
}

bool CAutoSelFileModel::RunEditor(CFileCmd& command) {
    if (!editor_) return false;
    CInputFileNameDlgModel editor(EditorFolders());
    editor.Load(command);
    doc_.RaisePopup();
    const bool ok = editor_(editor);
    doc_.LowerPopup();
    if (ok) editor.StoreInto(command);
    return ok;
}

void CAutoSelFileModel::Append(const CFileCmd& command) {
    commands_.push_back(command);
    selected_ = int(commands_.size()) - 1;
    MarkModified();
}

void CAutoSelFileModel::Swap(int row, int other) {
    std::swap(commands_[size_t(row)], commands_[size_t(other)]);
    selected_ = other;
    MarkModified();
}

void CAutoSelFileModel::MarkModified() {
    doc_.SetModified(true);
    emit changed();
}

}  // namespace hxr::transfer
