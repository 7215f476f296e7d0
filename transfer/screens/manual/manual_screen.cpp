/*
 * Lets the user connect to a terminal and move files between a PC list and a terminal list by
 * button, key or drop. Input goes to the model as calls; its changed signal runs Refresh(), which
 * writes the model's state into the controls. The refreshing_ flag keeps the selection changes
 * made by that writing from returning to the model as user input. Renaming uses one edit box laid
 * over a list row: the model opens and closes it by signal, and the box's keys or its loss of
 * focus commit or cancel. The model holds callbacks into this widget, which the destructor takes
 * back.
 */
#include "transfer/screens/manual/manual_screen.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include "transfer/core/texts.h"
#include "transfer/screens/dialogs/send_folder_dialog.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/element_messages.h"
#include "transfer/screens/elements/file_list_box.h"
#include "transfer/screens/elements/folder_browser.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/in_place_edit.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/elements/transfer_error_notice.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kBackgroundArt = 152;
constexpr int kHelpText = 4005;
constexpr int kButtonSizeText = 1300;
// The arrow buttons' faces: send, receive, send into a named folder (with folder icon 188).
constexpr int kSendArt = 197;
constexpr int kReceiveArt = 198;
constexpr int kSendToFolderArt = 199;

QString ControlText(int control) {
    return DialogText(CManualCommDlg::kDialogId, control);
}

struct ButtonPlace {
    int id;
    int art;
    QRect at;
    bool caption;  // the arrows carry their direction in the picture
};

// Connect and Disconnect share one rectangle; Refresh() sets from the model which of them is
// visible.
constexpr ButtonPlace kButtons[] = {
    {CManualCommDlg::kConnectButton, 164, {380, 52, 109, 30}, true},
    {CManualCommDlg::kDisconnectButton, 165, {380, 52, 109, 30}, true},
    {CManualCommDlg::kTopButton, 163, {690, 3, 85, 27}, true},
    {CManualCommDlg::kSendButton, kSendArt, {384, 214, 33, 32}, false},
    {CManualCommDlg::kSendToFolderButton, kSendToFolderArt, {384, 256, 33, 32}, false},
    {CManualCommDlg::kReceiveButton, kReceiveArt, {384, 318, 33, 32}, false},
};

// Any number other than the PC list's counts as the terminal list, so ListOf() has a list to
// return for every input.
ManualList ListKind(int list) {
    return list == static_cast<int>(ManualList::kPc) ? ManualList::kPc : ManualList::kTerminal;
}

}  // namespace

CManualCommDlg::CManualCommDlg(CManualTransferModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent),
      model_(model),
      runner_(std::make_unique<QtSendFolderDialogRunner>(this)) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kScreenBackground);
    SetBackgroundBitmap(kBackgroundArt);
    // Without this Qt would send the screen no drag or drop events, and the three handlers at the
    // end would not run.
    setAcceptDrops(true);
    BuildTop();
    BuildLists();
    BuildButtons();
    BuildHelp();

    // The model gets a plain pointer while runner_ keeps ownership, so the pointer must be taken
    // back before this widget goes.
    model_.SetSendFolderRunner(runner_.get());
    model_.SetFolderBrowser([this](const QString& current) -> std::optional<QString> {
        const FolderChoice choice = BrowseForFolder(this, current);
        // Any result but a chosen folder becomes nullopt, which lets the model tell a cancelled
        // browse from a path.
        if (choice.result != kFolderChosen) return std::nullopt;
        return choice.path;
    });
    connect(&model_, &CManualTransferModel::changed, this, &CManualCommDlg::Refresh);
    connect(&model_, &CManualTransferModel::renameOpened, this, &CManualCommDlg::OnRenameOpened);
    connect(&model_, &CManualTransferModel::renameClosed, this, &CManualCommDlg::OnRenameClosed);
    // The refresh has to come first because Qt gives no focus to a disabled widget.
    connect(&model_, &CManualTransferModel::focusList, this, [this](int list) {
        Refresh();  // a list that was off while its request ran is on again
        ListOf(list).setFocus(Qt::OtherFocusReason);
    });
    connect(&model_, &CManualTransferModel::notice, this,
            [this](const QString& text) { TransferErrorNotice::Open(window(), text); });
    connect(&view, &CHxrTransferView::screenShown, this, [this](int index) {
        if (index == kScreenManual) Refresh();
    });
    Refresh();
}

// The model outlives the widget, so both hooks are cleared here, while runner_ and this are still
// valid; otherwise the model would keep a dangling pointer and a callback into a dead screen.
CManualCommDlg::~CManualCommDlg() {
    model_.SetSendFolderRunner(nullptr);
    model_.SetFolderBrowser({});
}

void CManualCommDlg::BuildTop() {
    const QString caption = ControlText(kDestinationCaption);
    MakeControl<QLabel>(this, kDestinationCaption, {20, 58, 70, 18}, caption)->setText(caption);
    destinations_ = MakeControl<QComboBox>(this, kDestinationList, {92, 55, 270, 24}, caption);
    // activated is emitted for a user's choice only, so the index that Refresh() sets is not
    // reported back as a new choice.
    connect(destinations_, &QComboBox::activated, this,
            [this](int index) { model_.SetDestinationIndex(index); });
    state_ = MakeControl<QLabel>(this, kStatePicture, {560, 36, 112, 94});
}

void CManualCommDlg::BuildLists() {
    struct Side {
        int group;
        int caption;
        int edit;
        int list;
        int x;
    };
    const Side sides[] = {
        {kPcGroup, kPcFolderCaption, kPcFolderEdit, kPcList, 20},
        {kTerminalGroup, kTerminalFolderCaption, kTerminalFolderEdit, kTerminalList, 432}};
    // Both sides use the same offsets from x. The PC list starts at 20 + 10 = 30 and the terminal
    // list at 432 + 10 = 442. The PC edit is narrower, 92 to 282, to leave room for the Browse
    // button at 286.
    for (const Side& side : sides) {
        const QString group_text = ControlText(side.group);
        auto* group = MakeControl<QGroupBox>(this, side.group, {side.x, 140, 348, 262}, group_text);
        group->setTitle(group_text);
        // The group box is a sibling of the controls drawn inside it, not their parent, so it goes
        // to the bottom of the stack to keep from covering them and taking their clicks.
        group->lower();
        const QString folder_text = ControlText(side.caption);
        MakeControl<QLabel>(this, side.caption, {side.x + 10, 166, 62, 18}, folder_text)
            ->setText(folder_text);
        const bool pc = side.group == kPcGroup;
        auto* edit = MakeControl<QLineEdit>(this, side.edit, {side.x + 72, 163, pc ? 190 : 266, 24},
                                            folder_text);
        auto* list =
            MakeControl<FileListBox>(this, side.list, {side.x + 10, 194, 328, 200}, group_text);
        list->SetTextDragEnabled(true);
        connect(list, &FileListBox::Notice, this, &CManualCommDlg::OnListNotice);
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list, pc] {
            // FillList() clears and sets the selection itself, which emits this signal too.
            // Without the test, a half-restored selection would overwrite the one in the model.
            if (refreshing_) return;
            std::vector<int> rows;
            for (QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
            model_.SetSelection(pc ? ManualList::kPc : ManualList::kTerminal, std::move(rows));
        });
        if (pc) {
            pc_edit_ = edit;
            pc_list_ = list;
        } else {
            edit->setReadOnly(true);
            term_edit_ = edit;
            term_list_ = list;
            connect(list, &QListWidget::itemDoubleClicked, this,
                    [this] { model_.OpenTerminalItem(); });
        }
    }
    const QString browse_text = ControlText(kPcBrowse);
    auto* browse = MakeControl<QPushButton>(this, kPcBrowse, {286, 162, 74, 26}, browse_text);
    browse->setText(browse_text);
    connect(browse, &QPushButton::clicked, this, [this] { model_.BrowsePcFolder(); });
    // textEdited reports typing but not setText(), so a text written by Refresh() does not come
    // back as an edit.
    connect(pc_edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetPcFolderText(text); });
    connect(pc_edit_, &QLineEdit::returnPressed, this, [this] {
        // The visible text is handed over again before it is applied, so Return acts on exactly
        // what the field shows.
        model_.SetPcFolderText(pc_edit_->text());
        model_.ApplyPcFolder();
    });
    // The filter lets eventFilter() see this field lose the focus without a subclass of QLineEdit.
    pc_edit_->installEventFilter(this);

    rename_ = new InPlaceEdit(this);
    SetControlId(rename_, kRenameEdit);
    rename_->hide();
    rename_->installEventFilter(this);
    connect(rename_, &InPlaceEdit::Notice, this, [this](int message, InPlaceEdit*) {
        const ManualRename& r = model_.rename();
        if (!r.open) return;
        if (message == kMsgRenameCancel) {
            // The old name goes back into the box first, so if the focus leaves while the rename
            // is still open, the commit in eventFilter() carries the unchanged name.
            rename_->setText(r.before);
            model_.RenameCancel();
        } else if (message == kMsgItemEnter) {
            // What the list taking the focus back would do, also while the window is inactive.
            const int list = static_cast<int>(r.list);
            // The list number was read out before this call, so the focus change below does not
            // depend on the rename state after the commit.
            model_.RenameCommit(rename_->text());
            ListOf(list).setFocus(Qt::OtherFocusReason);
        }
    });

    tooltip_ = new CursorToolTip(this);
    tooltip_->SetDelay(CursorToolTip::kAutoPop, kToolTipPopMs);
    for (FileListBox* list : {pc_list_, term_list_}) {
        // The viewport is registered, not the list, because it is the widget under the mouse and
        // itemAt() expects its coordinates. The text is worked out from the cursor position each
        // time the tooltip asks.
        tooltip_->AddTool(list->viewport(), [this, list] {
            return ToolTipTextAt(*list, list->viewport()->mapFromGlobal(QCursor::pos()));
        });
    }
}

void CManualCommDlg::BuildButtons() {
    const QFont font = ScreenFont(kProportionalFaceText, kButtonSizeText, true);
    for (const ButtonPlace& place : kButtons) {
        const QString caption = ControlText(place.id);
        auto* button = MakeControl<ImageButton>(this, place.id, place.at, caption);
        button->SetBitmap(place.art, true);
        if (place.caption) button->SetCaption(caption);
        // The arrows draw no caption, so this name is what tells a screen reader which way they
        // transfer.
        button->setAccessibleName(caption);
        button->setFont(font);
        connect(button, &ImageButton::clicked, this, [this, id = place.id] { Press(id); });
    }
}

void CManualCommDlg::Press(int id) {
    switch (id) {
        case kConnectButton:
            model_.Connect();
            break;
        case kDisconnectButton:
            model_.Disconnect();
            break;
        case kTopButton:
            model_.TopButton();
            break;
        case kSendButton:
            model_.Send();
            break;
        case kSendToFolderButton:
            model_.SendToFolder();
            break;
        case kReceiveButton:
            model_.Receive();
            break;
        default:
            break;
    }
}

void CManualCommDlg::BuildHelp() {
    AddHelpSection(this, ControlText(kHelpCaption), QRect(20, 410, 200, 18),
                   QRect(20, 430, 760, 112), Text(kHelpText));
}

// Gives null when no direct child bears the number. Refresh() uses the result unchecked for the
// three arrows, Connect and Disconnect, so those five must stay in kButtons.
ImageButton* CManualCommDlg::Button(int id) const {
    return findChild<ImageButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

FileListBox& CManualCommDlg::ListOf(int list) {
    return ListKind(list) == ManualList::kPc ? *pc_list_ : *term_list_;
}

// Brings a list to the given texts and selected rows. Equal texts leave the items in place, so the
// scroll position survives a refresh that changes nothing; one difference rebuilds the list. Call
// it only with refreshing_ set, as its selection changes emit itemSelectionChanged.
void CManualCommDlg::FillList(FileListBox& list, const QStringList& items,
                              const std::vector<int>& selected) {
    bool same = list.count() == items.size();
    // The counts were compared first, so item(i) exists for each i tested, and the loop ends at
    // the first difference.
    for (int i = 0; same && i < items.size(); ++i) same = list.item(i)->text() == items[i];
    if (!same) {
        list.clear();
        list.addItems(items);
    }
    list.clearSelection();
    for (int row : selected) {
        // item() returns null for a row outside the list, so a stale selected row is skipped.
        if (QListWidgetItem* item = list.item(row)) item->setSelected(true);
    }
    // NoUpdate moves the current row without touching the selection. For rows 2 and 5, both stay
    // selected and 2 becomes current; a plain setCurrentRow() could drop 5.
    if (!selected.empty()) list.setCurrentRow(selected.front(), QItemSelectionModel::NoUpdate);
}

void CManualCommDlg::Refresh() {
    // A nested call returns at once; the outer pass goes on and clears the flag at its end.
    if (refreshing_) return;
    refreshing_ = true;
    {
        const QSignalBlocker block(destinations_);
        QStringList texts;
        for (const ManualDestinationItem& item : model_.destination_items())
            texts.append(item.text);
        QStringList shown;
        for (int i = 0; i < destinations_->count(); ++i) shown.append(destinations_->itemText(i));
        // The entries are rebuilt only when their texts differ, but the index is set every time,
        // since the model may change it alone.
        if (shown != texts) {
            destinations_->clear();
            destinations_->addItems(texts);
        }
        destinations_->setCurrentIndex(model_.destination_index());
    }
    destinations_->setEnabled(model_.destination_enabled());
    if (!pc_edit_->hasFocus() || pc_edit_->text() != model_.pc_folder_text()) {
        const QSignalBlocker block(pc_edit_);
        // setText() moves the cursor to the end, so an equal text is left alone. If typing "ab" in
        // mid-path makes the model signal a change, the field already matches and the cursor stays
        // put.
        if (pc_edit_->text() != model_.pc_folder_text()) pc_edit_->setText(model_.pc_folder_text());
    }
    term_edit_->setText(model_.terminal_folder());
    FillList(*pc_list_, model_.pc_files(), model_.selection(ManualList::kPc));
    FillList(*term_list_, model_.terminal_items(), model_.selection(ManualList::kTerminal));
    term_list_->setEnabled(model_.terminal_list_enabled());

    // AcceptsDrop() asks the same model function, so dropping files is possible exactly when the
    // arrows are meant to be, apart from its own extra tests.
    const bool transfer = model_.transfer_controls_active();
    for (int id : {kSendButton, kSendToFolderButton, kReceiveButton})
        Button(id)->setEnabled(transfer);
    ImageButton* connect_button = Button(kConnectButton);
    ImageButton* disconnect_button = Button(kDisconnectButton);
    connect_button->setVisible(model_.connect_visible());
    connect_button->setEnabled(model_.connect_visible() && model_.connect_enabled());
    disconnect_button->setVisible(model_.disconnect_visible());
    disconnect_button->setEnabled(model_.disconnect_visible());
    state_->setPixmap(ArtPixmap(model_.state_art()));
    refreshing_ = false;
    update();
}

void CManualCommDlg::OnListNotice(int message, FileListBox* list) {
    const ManualList kind = list == pc_list_ ? ManualList::kPc : ManualList::kTerminal;
    switch (message) {
        case kMsgItemEnter:
            // Enter and folder-up act on the terminal list only; from the PC list they are
            // ignored. Delete and rename are passed on for either list.
            if (kind == ManualList::kTerminal) model_.OpenTerminalItem();
            break;
        case kMsgItemDelete:
            model_.DeleteKey(kind);
            break;
        case kMsgItemRename:
            model_.RenameRequest(kind);
            break;
        case kMsgFolderUp:
            if (kind == ManualList::kTerminal) model_.TerminalFolderUp();
            break;
        case kMsgDragStart:
            // Between start and end of a drag from one of the lists, AcceptsDrop() refuses
            // everything, so the screen does not take its own files as a drop from outside.
            own_drag_ = true;
            break;
        case kMsgDragEnd:
            own_drag_ = false;
            break;
        default:
            break;
    }
}

void CManualCommDlg::OnRenameOpened(int list, int row) {
    FileListBox& box = ListOf(list);
    // Refreshing first matters for the row as well: FillList() may rebuild the items, and the box
    // must be laid over the row as it stands afterwards.
    Refresh();  // the selection is gone
    if (!rename_->OpenOver(box, row)) return;
    rename_->setText(model_.rename().before);
    // With the whole name selected, the first key typed replaces it.
    rename_->selectAll();
}

void CManualCommDlg::OnRenameClosed(int list) {
    // Hiding a focused box makes it lose the focus, which reaches eventFilter(); the test of
    // rename().open there keeps a closed rename from being committed again.
    rename_->hide();
    Refresh();
    ListOf(list).setFocus(Qt::OtherFocusReason);
}

QString CManualCommDlg::ToolTipTextAt(FileListBox& list, QPoint pos) const {
    QListWidgetItem* item = list.itemAt(pos);
    if (item == nullptr) return {};
    const QRect cell = list.visualItemRect(item);
    // Four pixels are allowed for the margin. In a viewport 300 wide, a text of 295 gives 299 and
    // needs no tooltip, while 296 gives 300 and shows the full name.
    if (list.fontMetrics().horizontalAdvance(item->text()) + 4 < list.viewport()->width()) {
        return {};
    }
    // Places the tooltip at the row's own top left corner instead of beside the cursor.
    tooltip_->SetShowPosition(list.viewport()->mapToGlobal(cell.topLeft()));
    return item->text();
}

bool CManualCommDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == rename_ && model_.rename().open) {
            // Focus that goes to the screen itself keeps the box open.
            if (QApplication::focusWidget() != this) model_.RenameCommit(rename_->text());
        } else if (watched == pc_edit_) {
            // Return goes through ApplyPcFolder(); leaving the field in any other way, even by
            // switching to another window, comes here instead.
            model_.RestorePcFolderText();
        }
    }
    // The event is only observed, so it goes on to the base class, and the edit boxes still handle
    // their own loss of focus.
    return BitmapScreen::eventFilter(watched, event);
}

// Asked again on enter, move and drop, because the model's state can change while the user is
// still dragging; a drag accepted on entry may be refused at the drop.
bool CManualCommDlg::AcceptsDrop(const QMimeData* mime) const {
    return !own_drag_ && mime != nullptr && mime->hasUrls() && model_.transfer_controls_active();
}

void CManualCommDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDrop(event->mimeData())) {
        // Naming the copy action tells the source that the files were copied; after a move it
        // might delete its originals.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CManualCommDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CManualCommDlg::dropEvent(QDropEvent* event) {
    if (!AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Addresses that are not local files are left out: a local file and a web address dropped
        // together give one path. If none is local, the drop is still accepted and the model
        // receives an empty list.
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    model_.DropFiles(paths);
}

}  // namespace hxr::transfer
