/*
 * Builds the command page's controls and keeps them in step with the model. A click, an edit, a
 * row selection or a spin step only calls a model method; the widgets are rewritten when the
 * model's changed signal runs Refresh. Adding, editing and dropped files may need the command
 * editor, which the model reaches through a callback installed by the constructor. Signals that
 * only the user can trigger are used for the edit and the check boxes, so Refresh can set values
 * without sending them back to the model.
 */
#include "transfer/screens/auto/commands_page.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include "transfer/core/texts.h"
#include "transfer/screens/auto/command_list_view.h"
#include "transfer/screens/dialogs/command_editor_dialog.h"
#include "transfer/screens/elements/buddy_spin.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/model/auto_commands_model.h"

namespace hxr::transfer {
namespace {

// The control numbers in the header double as keys for the captions, looked up under this page's
// dialog number.
QString ControlText(int control) {
    return DialogText(CAutoSelFileDlg::kDialogId, control);
}

QPushButton* Button(QWidget* parent, int id) {
    auto* button = new QPushButton(ControlText(id), parent);
    SetControlId(button, id, button->text());
    return button;
}

QCheckBox* Box(QWidget* parent, int id) {
    auto* box = new QCheckBox(ControlText(id), parent);
    SetControlId(box, id, box->text());
    return box;
}

// The local files of a drop (text/uri-list), in their order.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList paths;
    // Missing data or a drop without URLs gives an empty list, which dropEvent takes as nothing to
    // do.
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // Other URLs are skipped: one file dropped together with one web link yields a single
        // path.
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

CAutoSelFileDlg::CAutoSelFileDlg(CAutoSelFileModel& model, QWidget* parent)
    : ColoringScreen(parent), model_(model) {
    SetControlId(this, kDialogId);
    // Without this Qt delivers no drag or drop events, and the three handlers at the end would not
    // run.
    setAcceptDrops(true);

    list_ = new CommandListView(this);
    QStringList titles;
    // Titles and the cells built in Refresh run over the same column count, so title n stands
    // above cell n.
    for (int column = 0; column < CAutoSelFileModel::kColumnCount; ++column) {
        titles << CAutoSelFileModel::ColumnTitle(column);
    }
    list_->setHeaderLabels(titles);

    add_ = Button(this, kAddButton);
    edit_ = Button(this, kEditButton);
    delete_ = Button(this, kDeleteButton);
    up_ = Button(this, kUpButton);
    down_ = Button(this, kDownButton);
    for (QPushButton* arrow : {up_, down_}) arrow->setFixedWidth(32);

    auto* retry_label = new QLabel(ControlText(kRetryEdit), this);
    retry_ = new QLineEdit(this);
    SetControlId(retry_, kRetryEdit, retry_label->text());
    // The limit also cuts text set from code, so the model's retry text must fit into kRetryChars
    // to be shown whole.
    retry_->setMaxLength(CAutoSelFileModel::kRetryChars);
    retry_->setFixedWidth(48);
    retry_label->setBuddy(retry_);
    // The spin beside the edit: its arrows step the number within the range.
    auto* spin = new BuddySpin(retry_, this);
    SetControlId(spin, kRetrySpin, retry_label->text());
    spin->setFixedSize(16, 22);

    auto* group = new QGroupBox(ControlText(kFailureGroup), this);
    SetControlId(group, kFailureGroup, group->title());
    // The box is a child of the group, so disabling or hiding the group would take the box with
    // it.
    stop_on_err_ = Box(group, kStopOnErrBox);
    auto* group_layout = new QVBoxLayout(group);
    group_layout->addWidget(stop_on_err_);
    zip_ = Box(this, kZipBox);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add_, edit_, delete_}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(up_);
    buttons->addWidget(down_);
    auto* retries = new QHBoxLayout;
    retries->addWidget(retry_label);
    retries->addWidget(retry_);
    retries->addWidget(spin);
    retries->addStretch(1);
    auto* options = new QHBoxLayout;
    options->addWidget(group, 1);
    options->addSpacing(12);
    options->addWidget(zip_, 0, Qt::AlignBottom);
    options->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // The list alone has a stretch factor here, so extra height goes to it and the rows below keep
    // theirs.
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    layout->addSpacing(4);
    layout->addLayout(retries);
    layout->addLayout(options);

    // The model edits a command without knowing any widget: it calls this function, which makes a
    // runner over this page for that one call and returns its result.
    model_.SetEditorRunner(
        [this](CInputFileNameDlgModel& editor) { return QtCommandEditorRunner(this).Run(editor); });

    connect(list_, &CommandListView::rowSelected, this, [this](int row) { model_.Select(row); });
    // Edit takes no row, so the double-clicked row has to be selected first for the editor to open
    // on it.
    connect(list_, &CommandListView::rowDoubleClicked, this, [this](int row) {
        model_.Select(row);
        model_.Edit();
    });
    connect(add_, &QPushButton::clicked, this, [this] { model_.Add(); });
    connect(edit_, &QPushButton::clicked, this, [this] { model_.Edit(); });
    connect(delete_, &QPushButton::clicked, this, [this] { model_.Delete(); });
    connect(up_, &QPushButton::clicked, this, [this] { model_.MoveUp(); });
    connect(down_, &QPushButton::clicked, this, [this] { model_.MoveDown(); });
    // textEdited fires for user input but not for setText, so the text written by Refresh does not
    // return to the model as an edit.
    connect(retry_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetRetryText(text); });
    connect(spin, &BuddySpin::stepped, this, [this](int delta) { model_.StepRetry(delta); });
    // clicked rather than toggled, for the same reason: setChecked does not emit clicked.
    connect(stop_on_err_, &QCheckBox::clicked, this, [this](bool on) { model_.SetStopOnErr(on); });
    connect(zip_, &QCheckBox::clicked, this, [this](bool on) { model_.SetCompressed(on); });
    connect(&model_, &CAutoSelFileModel::changed, this, &CAutoSelFileDlg::Refresh);
    // The first fill; later ones wait for the model's changed signal.
    Refresh();
}

// Rebuilds every row from the model instead of tracking single changes, so a moved, added or
// deleted command needs no handling of its own.
void CAutoSelFileDlg::Refresh() {
    std::vector<QStringList> rows;
    rows.reserve(model_.commands().size());
    for (const CFileCmd& command : model_.commands()) {
        QStringList cells;
        for (int column = 0; column < CAutoSelFileModel::kColumnCount; ++column) {
            cells << CAutoSelFileModel::CellText(command, column);
        }
        rows.push_back(cells);
    }
    // Rows and selection go in together, because the selected index counts in the new rows, not in
    // those shown before.
    list_->SetRows(rows, model_.selected());
    // setText moves the cursor to the end. While the user types in the middle of the number, the
    // model's change comes back here, and leaving equal text alone keeps the cursor in place.
    if (retry_->text() != model_.retry_text()) retry_->setText(model_.retry_text());
    // Both blockers last until the function returns, so neither box emits a signal for the state
    // set here.
    const QSignalBlocker quiet_stop(stop_on_err_);
    const QSignalBlocker quiet_zip(zip_);
    stop_on_err_->setChecked(model_.stop_on_err());
    zip_->setChecked(model_.compressed());
    // Only Add follows the model. The other buttons stay enabled, so their calls can reach the
    // model while no row is selected.
    add_->setEnabled(model_.CanAdd());
}

// Checks only that there are URLs, not that they are local files; dropEvent does the finer
// sorting.
void CAutoSelFileDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CAutoSelFileDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// The paths are copied out as strings, since the event's data need not outlive the handler. With
// the page as context of the queued call, Qt discards the call if the page is destroyed first.
void CAutoSelFileDlg::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedFiles(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    // The editor runs modally for each file: after the drop has ended, not inside it.
    QMetaObject::invokeMethod(
        this, [this, paths] { model_.Drop(paths); }, Qt::QueuedConnection);
}

}  // namespace hxr::transfer
