/*
 * Shows the registration rows of a model in a fixed-size window and runs its two long operations,
 * the search and OK, under a wait cursor. After a search the list is filled again from the model,
 * which stays the only source of the rows. Names too wide for the list are shown whole in a
 * tooltip that follows the hovered row through an event filter. The installer at the end gives the
 * view a function that builds a fresh model and dialog for each run.
 */
#include "transfer/screens/settings/unit_registration_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/dialog_window.h"
#include "transfer/screens/elements/wait_window.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

using Model = CUnitRegistrationModel;

QString ControlText(int control) {
    return DialogText(Model::kDialogId, control);
}

// The wait cursor for as long as it lives.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, so each set needs exactly one restore; a copy would restore a
    // second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// CustomizeWindowHint turns off the default title bar hints, which leaves just the title and the
// close button named here.
CUCAddDlg::CUCAddDlg(CUnitRegistrationModel& model, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      model_(model),
      list_(new QListWidget(this)),
      search_(nullptr),
      tooltip_(new CursorToolTip(this)) {
    SetUpDialogWindow(*this, Model::kDialogId, model_.Caption());
    setFixedSize(330, 290);

    const QString caption = ControlText(Model::kListLabel);
    MakeControl<QLabel>(this, Model::kListLabel, {12, 10, 200, 18}, caption)->setText(caption);
    SetControlId(list_, Model::kList, caption);
    list_->setGeometry(12, 30, 210, 180);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideNone);
    // Without tracking, move events arrive only while a mouse button is held, and the event filter
    // could not follow the hovered row.
    list_->setMouseTracking(true);

    const auto button = [this](int id, int y) {
        const QString text = ControlText(id);
        auto* b = MakeControl<QPushButton>(this, id, {232, y, 86, 26}, text);
        b->setText(text);
        // Keeps OK the default button whichever button has the focus, so Enter on Search again
        // does not start a search.
        b->setAutoDefault(false);
        return b;
    };
    search_ = button(Model::kSearchButton, 30);
    search_->setVisible(model_.SearchShown());
    search_->setEnabled(model_.SearchShown());
    QPushButton* ok = button(Model::kOkButton, 150);
    QPushButton* cancel = button(Model::kCancelButton, 184);
    ok->setDefault(true);

    const QString note_text = Text(Model::kNoteText);
    auto* note = MakeControl<QPlainTextEdit>(this, Model::kNote, {12, 220, 306, 58}, note_text);
    note->setReadOnly(true);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setPlainText(note_text);
    note->setFocusPolicy(Qt::NoFocus);

    connect(search_, &QPushButton::clicked, this, &CUCAddDlg::OnSearch);
    // accept is overridden below, so the mouse and the Enter key both go through Apply before the
    // dialog closes.
    connect(ok, &QPushButton::clicked, this, &CUCAddDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CUCAddDlg::reject);

    tooltip_->SetDelay(CursorToolTip::kAutoPop, kToolTipPopMs);
    tooltip_->AddTool(list_->viewport(), [this] {
        return ToolTipTextAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
    });
    // Mouse events of a scroll area go to its viewport, so the filter sits there and not on the
    // list.
    list_->viewport()->installEventFilter(this);
    ShowRows();
}

// clear deletes the old items. Each new item appends itself to list_, which then owns it.
void CUCAddDlg::ShowRows() {
    list_->clear();
    for (const RegistrationRow& row : model_.rows()) {
        auto* item = new QListWidgetItem(row.name, list_);
        item->setData(Qt::UserRole, row.type);
    }
}

void CUCAddDlg::OnSearch() {
    bool overflow = false;
    {
        // The inner block ends the wait cursor before the notice, and the new rows are in the list
        // by then.
        WaitCursor busy;
        overflow = model_.SearchAgain();
        ShowRows();
    }
    if (overflow) Model::ShowTooMany();
}

// The block closes the wait window first and then restores the cursor, in reverse order of
// creation, before the dialog itself is closed.
void CUCAddDlg::accept() {
    {
        WaitCursor busy;
        waiting_ = true;
        const std::unique_ptr<WaitWindow> wait = WaitWindow::Open(this, Text(Model::kWaitText));
        (void)model_.Apply();
        waiting_ = false;
    }
    QDialog::accept();
}

// Despite being const, this also moves the tooltip to the row's top left corner when there is a
// tip. With a viewport 200 wide, a name of 199 gives no tip and one of 200 does.
QString CUCAddDlg::ToolTipTextAt(QPoint pos) const {
    QListWidgetItem* item = list_->itemAt(pos);
    if (item == nullptr) return {};
    const QString name = item->text();
    if (list_->fontMetrics().horizontalAdvance(name) < list_->viewport()->width()) return {};
    tooltip_->SetShowPosition(
        list_->viewport()->mapToGlobal(list_->visualItemRect(item).topLeft()));
    return name;
}

bool CUCAddDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = list_->itemAt(move->position().toPoint());
        const int row = item ? list_->row(item) : -1;
        // Acts on a change of row only: moving within row 3 does nothing, while going on to row 4
        // updates a visible tip once. Row -1 means no item is under the mouse. The event is always
        // passed on.
        if (row != tip_row_) {
            tip_row_ = row;
            if (tooltip_->IsShown()) tooltip_->Update();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The ports are read at each run, so changed settings count the next time. The model is declared
// before the dialog and so outlives it. Any mode other than kWireless runs as USB. If the owner is
// gone, the QPointer yields null and the dialog opens without a parent. The view is held by
// reference.
void InstallUnitRegistration(CHxrTransferView& view, QWidget* owner) {
    view.SetUnitRegistration([&view, window = QPointer<QWidget>(owner)](int mode) {
        const CSystemParam& system = view.doc().data().system_param;
        const bool wireless = mode == Model::kWireless;
        Model model(view.doc(), wireless ? Model::kWireless : Model::kUsb,
                    wireless ? system.def_rf_port : system.def_lan_port);
        CUCAddDlg dialog(model, window.data());
        return dialog.exec() == QDialog::Accepted;
    });
}

}  // namespace hxr::transfer
