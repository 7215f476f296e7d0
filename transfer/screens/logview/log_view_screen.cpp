/*
 * Shows the model's communication log as a flat table and passes mode and Top clicks to the model.
 * Rows arrive in two ways: reloaded runs ShowRows(), which rebuilds the whole table and the radio
 * state, while appended runs Append(), which touches only the first and last rows. Both leave the
 * view scrolled to the newest row at the bottom. The list and the radios must exist before the
 * constructor's closing ShowRows(), which uses them.
 */
#include "transfer/screens/logview/log_view_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QHeaderView>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/model/log_view_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTopArt = 163;
constexpr int kButtonSizeText = 1300;

QString ControlText(int control) {
    return DialogText(CLogViewDlg::kDialogId, control);
}

// The order must match the headings, as position alone ties a text to its column: 0 is the date
// and 3 the content.
QStringList RowTexts(const CommLogEntry& entry) {
    return {entry.date, entry.time, entry.id, entry.text};
}

}  // namespace

CLogViewDlg::CLogViewDlg(CLogViewModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent), model_(model), list_(new QTreeWidget(this)) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kScreenBackground);
    SetBackgroundBitmap(kBackgroundArt);
    BuildList();
    BuildRadios();

    const QString top_caption = ControlText(kTopButton);
    top_ = new ImageButton(this);
    SetControlId(top_, kTopButton, top_caption);
    top_->setGeometry(690, 3, 85, 27);
    top_->SetBitmap(kTopArt, true);
    top_->SetCaption(top_caption);
    top_->setFont(ScreenFont(kProportionalFaceText, kButtonSizeText, true));
    connect(top_, &ImageButton::clicked, this, [this] { model_.OnTopButton(); });

    HelpBox* help = AddHelpSection(this, ControlText(kHelpCaption), QRect(30, 400, 160, 18),
                                   QRect(29, 429, 722, 107), Text(kHelpText));
    // Moves the box one pixel in on each side of the rectangle passed above: 29 becomes 30, and
    // 722 by 107 becomes 720 by 105.
    help->setGeometry(30, 430, 720, 105);

    // Qt keeps override cursors on a stack, so each call with true needs one with false, or the
    // wait cursor stays.
    model_.SetWaitCursor([](bool on) {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    connect(&model_, &CLogViewModel::reloaded, this, &CLogViewDlg::ShowRows);
    connect(&model_, &CLogViewModel::appended, this, &CLogViewDlg::Append);
    connect(&view, &CHxrTransferView::screenShown, this, [this](int index) {
        if (index == kScreenLogView) list_->scrollToBottom();
    });
    ShowRows();
}

void CLogViewDlg::BuildList() {
    SetControlId(list_, kList);
    list_->setGeometry(30, 60, 650, 320);
    // The system's general font stands for the icon-title font the table is drawn in.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    // Lets the view take one row's height for all rows instead of measuring each, which holds as
    // long as no row is taller than the others.
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTextElideMode(Qt::ElideNone);
    QStringList headings;
    for (int column = 0; column < static_cast<int>(kColumnWidths.size()); ++column) {
        headings.append(Text(kFirstColumnText + column));
    }
    list_->setColumnCount(static_cast<int>(headings.size()));
    list_->setHeaderLabels(headings);
    // The last column keeps its 700 pixels. The widths add up to 940 in a list 650 wide, so long
    // texts are reached by scrolling sideways.
    list_->header()->setStretchLastSection(false);
    list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < static_cast<int>(kColumnWidths.size()); ++column) {
        list_->setColumnWidth(column, kColumnWidths[static_cast<size_t>(column)]);
    }
}

void CLogViewDlg::BuildRadios() {
    auto* group = new QButtonGroup(this);
    constexpr int kIds[] = {kSimpleRadio, kDetailedRadio};
    // The mode value is also the index into kIds and radios_, so the two modes must stay 0 and 1,
    // in the order of kIds.
    for (int mode = CLogViewModel::kSimple; mode <= CLogViewModel::kDetailed; ++mode) {
        const QString text = ControlText(kIds[mode]);
        auto* radio = new QRadioButton(text, this);
        SetControlId(radio, kIds[mode], text);
        radio->setGeometry(690, mode == CLogViewModel::kSimple ? 60 : 85, 70, 20);
        group->addButton(radio, mode);
        radios_[static_cast<size_t>(mode)] = radio;
        connect(radio, &QRadioButton::clicked, this, [this, mode] { model_.OnModeRadio(mode); });
    }
    ShowMode();
}

void CLogViewDlg::ShowMode() {
    // The button group is exclusive, so checking one radio clears the other. setChecked() emits no
    // clicked signal, so OnModeRadio() is not called from here.
    radios_[static_cast<size_t>(model_.mode())]->setChecked(true);
}

void CLogViewDlg::ShowRows() {
    // Painting is held until the new rows are in, so the emptied table is not drawn in between.
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(model_.rows().size());
    for (const CommLogEntry& entry : model_.rows()) {
        items.append(new QTreeWidgetItem(RowTexts(entry)));
    }
    list_->addTopLevelItems(items);
    list_->setUpdatesEnabled(true);
    ShowMode();
    list_->scrollToBottom();
}

void CLogViewDlg::Append(const CommLogEntry& entry, bool dropped_first) {
    // Removes the oldest row to keep the table level with the model. takeTopLevelItem() hands over
    // ownership, hence the delete; on an empty list it returns null and nothing happens. With 3
    // rows, one goes, one is added, and the scroll below targets index 2.
    if (dropped_first) delete list_->takeTopLevelItem(0);
    list_->addTopLevelItem(new QTreeWidgetItem(RowTexts(entry)));
    list_->scrollToItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
}

}  // namespace hxr::transfer
