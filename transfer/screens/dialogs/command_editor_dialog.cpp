/*
 * Shows a modal window that edits one transfer command held by a model. The window keeps no
 * command state: the edits are copied into the model before it is asked to switch type, browse or
 * check, and copied back when it may have changed the names. The model also decides which fields
 * the chosen type needs, and the window just shows or hides them. The runner at the end builds the
 * window for one call and reports whether the command was accepted.
 */
#include "transfer/screens/dialogs/command_editor_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"

namespace hxr::transfer {
namespace {

// Builds the catalogue key from the dialog and control numbers, so control 1132 of dialog 144
// reads text "D144.1132".
QString ControlText(int control) {
    return DialogText(CInputFileNameDlgModel::kDialogId, control);
}

QLabel* Label(QWidget* parent, int id) {
    auto* label = new QLabel(ControlText(id), parent);
    SetControlId(label, id, label->text());
    return label;
}

// The label must exist before its edit, because its text becomes the edit's accessible name. The
// limit stops typing at that length and also cuts text set from code.
QLineEdit* Edit(QWidget* parent, int id, int limit, const QLabel* label) {
    auto* edit = new QLineEdit(parent);
    SetControlId(edit, id, label->text());
    edit->setMaxLength(limit);
    return edit;
}

}  // namespace

CInputFileNameDlg::CInputFileNameDlg(CInputFileNameDlgModel& model, QWidget* owner)
    : QDialog(owner), model_(model) {
    SetUpDialogWindow(*this, CInputFileNameDlgModel::kDialogId, ApplicationTitle());

    auto* type_label = new QLabel(ControlText(1132), this);
    type_ = new QComboBox(this);
    SetControlId(type_, 1132, type_label->text());
    // A row's index is passed to the model as the type, and the model's type is used as an index,
    // so the rows must stay in the order of the type values.
    for (int i = kCmdSend; i <= kCmdDelete; ++i) {
        type_->addItem(TextId(QStringLiteral("D144.1132.%1").arg(i).toUtf8().constData()));
    }
    type_label->setBuddy(type_);

    terminal_label_ = Label(this, 1134);
    terminal_ = Edit(this, 1135, CInputFileNameDlgModel::kTerminalNameLimit, terminal_label_);
    pc_label_ = Label(this, 1136);
    pc_ = Edit(this, 1137, CInputFileNameDlgModel::kPcNameLimit, pc_label_);
    new_label_ = Label(this, 1139);
    new_name_ = Edit(this, 1138, CInputFileNameDlgModel::kTerminalNameLimit, new_label_);
    arrow_ = new QLabel(this);
    SetControlId(arrow_, 1140);
    arrow_->setAlignment(Qt::AlignCenter);
    QFont arrow_font = arrow_->font();
    arrow_font.setPointSize(arrow_font.pointSize() + 4);
    arrow_->setFont(arrow_font);
    browse_ = new QPushButton(ControlText(1118), this);
    // The button is announced under the PC name's label, which tells a screen reader user which
    // field it fills.
    SetControlId(browse_, 1118, pc_label_->text());
    browse_->setFixedWidth(32);

    auto* ok = new QPushButton(ControlText(1), this);
    SetControlId(ok, 1, ok->text());
    ok->setDefault(true);
    auto* cancel = new QPushButton(ControlText(2), this);
    SetControlId(cancel, 2, cancel->text());

    // The new name takes the place of the PC name: the same grid cells, one of them hidden.
    auto* grid = new QGridLayout;
    grid->addWidget(type_label, 0, 0);
    grid->addWidget(type_, 0, 1);
    grid->addWidget(terminal_label_, 1, 0);
    grid->addWidget(terminal_, 1, 1);
    grid->addWidget(arrow_, 2, 1);
    grid->addWidget(pc_label_, 3, 0);
    grid->addWidget(new_label_, 3, 0);
    grid->addWidget(pc_, 3, 1);
    grid->addWidget(new_name_, 3, 1);
    grid->addWidget(browse_, 3, 2);
    grid->setColumnStretch(1, 1);
    // Column 2 keeps the browse button's width of 32 and row 2 keeps its height, so the edits
    // don't jump when the button or the arrow is hidden.
    grid->setColumnMinimumWidth(2, 32);
    grid->setRowMinimumHeight(2, 28);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(440, 210);

    // The controls are filled before the signal is connected. Otherwise setting the index could
    // run the handler while the edits are still empty, and ReadControls would overwrite the
    // model's names with empty text.
    type_->setCurrentIndex(model_.type());
    ShowFields();
    ApplyType();
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // What was typed goes into the model before the type changes, since the model works from
        // its own copy of the names and not from the edits.
        ReadControls();
        model_.SetType(index);
        ApplyType();
    });
    connect(browse_, &QPushButton::clicked, this, &CInputFileNameDlg::Browse);
    connect(ok, &QPushButton::clicked, this, &CInputFileNameDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CInputFileNameDlg::reject);
}

// Takes all three edits, the hidden ones too, so a name typed under one type is still held after
// switching to another.
void CInputFileNameDlg::ReadControls() {
    model_.SetTerminalName(terminal_->text());
    model_.SetPcName(pc_->text());
    model_.SetNewName(new_name_->text());
}

// The reverse of ReadControls. It replaces whatever is in the edits, so text not yet read into the
// model is lost; Browse and accept therefore read first.
void CInputFileNameDlg::ShowFields() {
    terminal_->setText(model_.terminal_name());
    pc_->setText(model_.pc_name());
    new_name_->setText(model_.new_name());
}

// Changes visibility and the arrow, never the edits' text. The PC name and the new name share grid
// cells, so the layout relies on the model not showing both at once.
void CInputFileNameDlg::ApplyType() {
    const CInputFileNameDlgModel::Shown shown = model_.shown();
    terminal_label_->setVisible(shown.terminal_name);
    terminal_->setVisible(shown.terminal_name);
    pc_label_->setVisible(shown.pc_name);
    pc_->setVisible(shown.pc_name);
    new_label_->setVisible(shown.new_name);
    new_name_->setVisible(shown.new_name);
    arrow_->setVisible(shown.arrow);
    arrow_->setText(model_.ArrowText());
    browse_->setVisible(shown.browse);
}

void CInputFileNameDlg::Browse() {
    // The model needs the current text before it is asked for a start folder, and ShowFields below
    // would otherwise bring back older names.
    ReadControls();
    QFileDialog dialog(this, Text(CInputFileNameDlgModel::kTextBrowseTitle), model_.BrowseFolder(),
                       Text(CInputFileNameDlgModel::kTextBrowseFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled or empty choice leaves the names alone, and front() must not be called on an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The edits are refreshed just when the model takes the file; on false they keep what the user
    // typed.
    if (model_.ChooseFile(dialog.selectedFiles().front())) ShowFields();
}

// Runs for OK and for Enter through the default button. The base accept(), which closes the
// window, is reached once the model agrees.
void CInputFileNameDlg::accept() {
    ReadControls();
    if (!model_.Accept()) return;  // the check showed its message; the dialog stays
    ShowFields();
    QDialog::accept();
}

// Blocks until the window closes. Type changes and browsing write to the model at once, so after a
// false result the model may still differ from what was passed in.
bool QtCommandEditorRunner::Run(CInputFileNameDlgModel& model) {
    CInputFileNameDlg dialog(model, owner_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace hxr::transfer
