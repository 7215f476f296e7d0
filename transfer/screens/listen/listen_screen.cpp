#include "transfer/screens/listen/listen_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/folder_browser.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/elements/transfer_error_notice.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kBackgroundArt = 153;
constexpr int kHelpText = 4000;
constexpr int kButtonSizeText = 1300;

QString ControlText(int control) {
    return TextId(
        QStringLiteral("D%1.%2").arg(CListenCommDlg::kDialogId).arg(control).toUtf8().constData());
}

QString MenuText(int command) {
    return TextId(
        QStringLiteral("M%1.%2").arg(CListenCommDlg::kMenuId).arg(command).toUtf8().constData());
}

// Check boxes and radio buttons take clicks on their mark and words only: fit them to these.
void FitWidth(QAbstractButton* button) {
    button->resize(std::min(button->width(), button->sizeHint().width()), button->height());
}

template <typename T>
T* Make(QWidget* parent, int id, QRect at, const QString& name = {}) {
    auto* w = new T(parent);
    SetControlId(w, id, name);
    w->setGeometry(at);
    return w;
}

struct ButtonPlace {
    int id;
    int art;
    QRect at;
};

constexpr ButtonPlace kButtons[] = {
    {CListenCommDlg::kStartButton, 166, {520, 262, 109, 30}},
    {CListenCommDlg::kStopButton, 167, {520, 262, 109, 30}},
    {CListenCommDlg::kSaveButton, 161, {642, 262, 59, 27}},
    {CListenCommDlg::kDeleteButton, 162, {712, 262, 59, 27}},
    {CListenCommDlg::kTopButton, 163, {690, 3, 85, 27}},
};

}  // namespace

CListenCommDlg::CListenCommDlg(CListenCommModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent), model_(model), list_(new QTreeWidget(this)) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kScreenBackground);
    SetBackgroundBitmap(kBackgroundArt);
    BuildList();
    BuildFolders();
    BuildButtons();
    BuildHelp();

    model_.SetFolderBrowser([this](const QString& current) -> std::optional<QString> {
        const FolderChoice choice = BrowseForFolder(this, current);
        if (choice.result != kFolderChosen) return std::nullopt;
        return choice.path;
    });
    model_.SetWindowEnabled(
        [this] { return window()->isEnabled() && QApplication::activeModalWidget() == nullptr; });
    connect(&model_, &CListenCommModel::changed, this, &CListenCommDlg::Refresh);
    connect(&model_, &CListenCommModel::notice, this,
            [this](const QString& text) { TransferErrorNotice::Open(window(), text); });
    connect(&view, &CHxrTransferView::screenShown, this, [this](int index) {
        if (index == kScreenListen) Refresh();
    });
    Refresh();
}

void CListenCommDlg::BuildList() {
    const QString caption = ControlText(kListCaption);
    auto* label = Make<QLabel>(this, kListCaption, {20, 44, 330, 18}, caption);
    label->setText(caption);
    SetControlId(list_, kList, caption);
    list_->setGeometry(20, 64, 340, 180);
    list_->setColumnCount(2);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setColumnWidth(0, kNameColumnWidth);
    list_->header()->setStretchLastSection(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        model_.ToggleRow(list_->indexOfTopLevelItem(item));
    });
    connect(list_, &QTreeWidget::customContextMenuRequested, this,
            [this](QPoint at) { OpenListMenu(list_->viewport()->mapToGlobal(at)); });
    // The list shows only check marks: a selection never stays.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        QMetaObject::invokeMethod(list_, &QTreeWidget::clearSelection, Qt::QueuedConnection);
    });

    tooltip_ = new CursorToolTip(this);
    tooltip_->SetDelay(CursorToolTip::kAutoPop, kToolTipPopMs);
    tooltip_->AddTool(list_->viewport(), [this] {
        return ToolTipTextAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
    });
    list_->viewport()->installEventFilter(this);
}

void CListenCommDlg::BuildFolders() {
    auto label_at = [this](int id, QRect at) {
        const QString text = ControlText(id);
        Make<QLabel>(this, id, at, text)->setText(text);
        return text;
    };
    auto browse_at = [this](int id, QRect at, CListenCommModel::Folder which) {
        const QString text = ControlText(id);
        auto* b = Make<QPushButton>(this, id, at, text);
        b->setText(text);
        connect(b, &QPushButton::clicked, this, [this, which] { model_.OnBrowse(which); });
    };

    recv_edit_ = Make<QLineEdit>(this, kRecvEdit, {380, 64, 300, 24},
                                 label_at(kRecvCaption, {380, 44, 300, 18}));
    browse_at(kRecvBrowse, {688, 63, 87, 26}, CListenCommModel::kReceiveFolder);
    connect(recv_edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetRecvDir(text); });
    subfolder_ = Make<QCheckBox>(this, kSubfolderBox, {380, 94, 395, 22});
    subfolder_->setText(ControlText(kSubfolderBox));
    FitWidth(subfolder_);
    connect(subfolder_, &QCheckBox::clicked, this,
            [this](bool on) { model_.SetExistSubRecvDir(on); });

    auto* group_caption = new ColorLabel(this);
    const QString group_text = ControlText(kSameFileCaption);
    SetControlId(group_caption, kSameFileCaption, group_text);
    group_caption->setText(group_text);
    group_caption->SetFrame(ColorLabel::kBottomLine);
    group_caption->setGeometry(380, 122, 395, 20);
    auto* radios = new QButtonGroup(this);
    constexpr int kRadioIds[] = {kAppendRadio, kRenameRadio, kOverwriteRadio};
    int radio_x = 380;
    for (int policy = 0; policy < 3; ++policy) {
        const QString text = ControlText(kRadioIds[policy]);
        auto* r = Make<QRadioButton>(this, kRadioIds[policy], {radio_x, 146, 395, 22}, text);
        r->setText(text);
        FitWidth(r);
        radio_x += r->width() + 18;
        radios->addButton(r, policy);
        same_file_[static_cast<size_t>(policy)] = r;
        connect(r, &QRadioButton::clicked, this,
                [this, policy] { model_.SetSameFilePolicy(policy); });
    }

    send_edit_ = Make<QLineEdit>(this, kSendEdit, {380, 198, 300, 24},
                                 label_at(kSendCaption, {380, 178, 300, 18}));
    browse_at(kSendBrowse, {688, 197, 87, 26}, CListenCommModel::kSendFolder);
    connect(send_edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetSendDir(text); });

    auto_startup_ = Make<QCheckBox>(this, kAutoStartupBox, {20, 252, 340, 22});
    auto_startup_->setText(ControlText(kAutoStartupBox));
    FitWidth(auto_startup_);
    connect(auto_startup_, &QCheckBox::clicked, this,
            [this](bool on) { model_.SetAutoStartup(on); });
    modem_ = Make<QCheckBox>(this, kModemBox, {20, 278, 340, 22});
    modem_->setText(ControlText(kModemBox));
    FitWidth(modem_);
    modem_->setVisible(model_.ModemBoxShown());
    connect(modem_, &QCheckBox::clicked, this, [this](bool on) { model_.SetModemModeEnable(on); });
}

void CListenCommDlg::BuildButtons() {
    const QFont font = ScreenFont(kProportionalFaceText, kButtonSizeText, true);
    // The small buttons' captions are not bold, so every language's word fits 59 pixels.
    const QFont small_font = ScreenFont(kProportionalFaceText, kButtonSizeText, false);
    for (const ButtonPlace& place : kButtons) {
        const QString caption = ControlText(place.id);
        auto* button = Make<ImageButton>(this, place.id, place.at, caption);
        button->SetBitmap(place.art, true);
        button->SetCaption(caption);
        button->setFont(place.at.width() < 70 ? small_font : font);
        connect(button, &ImageButton::clicked, this, [this, id = place.id] { Press(id); });
    }
    state_ = Make<QLabel>(this, kStatePicture, {380, 232, 112, 94});
    state_->setScaledContents(false);
}

void CListenCommDlg::BuildHelp() {
    AddHelpSection(this, ControlText(kHelpCaption), QRect(20, 340, 200, 18),
                   QRect(20, 360, 755, 180), Text(kHelpText));
}

void CListenCommDlg::Press(int id) {
    switch (id) {
        case kStartButton:
            model_.OnStartButton();
            break;
        case kStopButton:
            model_.OnStopButton();
            break;
        case kSaveButton:
            model_.OnSaveButton();
            break;
        case kDeleteButton:
            model_.OnDeleteButton();
            break;
        case kTopButton:
            model_.OnTopButton();
            break;
        default:
            break;
    }
}

ImageButton* CListenCommDlg::Button(int id) const {
    return findChild<ImageButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CListenCommDlg::RefreshRows() {
    const auto& rows = model_.rows();
    if (list_->topLevelItemCount() != static_cast<int>(rows.size())) {
        list_->clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* item = new QTreeWidgetItem(list_);
            // Checked by the model only: a click toggles through it.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const ListenRow& row = rows[static_cast<size_t>(i)];
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setText(0, row.name());
        item->setText(1, DestinationTypeText(row.type()));
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    list_->clearSelection();
}

void CListenCommDlg::Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    const ListenFields& f = model_.fields();
    {
        const QSignalBlocker b1(recv_edit_), b2(send_edit_);
        if (recv_edit_->text() != f.recv_dir) recv_edit_->setText(f.recv_dir);
        if (send_edit_->text() != f.send_dir) send_edit_->setText(f.send_dir);
    }
    auto_startup_->setChecked(f.auto_startup);
    modem_->setChecked(f.modem_mode_enable);
    modem_->setVisible(model_.ModemBoxShown());
    subfolder_->setChecked(f.exist_sub_recv_dir);
    same_file_[static_cast<size_t>(f.same_file_policy)]->setChecked(true);
    RefreshRows();
    state_->setPixmap(ArtPixmap(model_.StateArt()));
    ImageButton* start = Button(kStartButton);
    ImageButton* stop = Button(kStopButton);
    start->setVisible(model_.StartShown());
    start->setEnabled(model_.StartShown() && model_.StartEnabled());
    stop->setVisible(model_.StopShown());
    stop->setEnabled(model_.StopShown());
    refreshing_ = false;
    update();
}

QMenu* CListenCommDlg::MakeListMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::number(kMenuId));
    auto add = [this, menu](int command) {
        QAction* action = menu->addAction(MenuText(command));
        action->setObjectName(QString::number(command));
        connect(
            action, &QAction::triggered, this, [this, command] { model_.OnMenuCommand(command); },
            Qt::QueuedConnection);
    };
    add(CListenCommModel::kCmdCheckAll);
    add(CListenCommModel::kCmdUncheckAll);
    menu->addSeparator();
    add(CListenCommModel::kCmdAddUnit);
    return menu;
}

void CListenCommDlg::OpenListMenu(QPoint at) {
    QMenu* menu = MakeListMenu(this);
    model_.MenuOpened();
    menu->exec(at);
    model_.MenuClosed();
    menu->deleteLater();
}

QString CListenCommDlg::ToolTipTextAt(QPoint pos) const {
    QTreeWidgetItem* item = list_->itemAt(pos);
    if (item == nullptr) return {};
    const QString name = item->text(0);
    const QRect cell = list_->visualItemRect(item);
    // The name's room in column 0: the column less the check mark and the margins.
    const int room = list_->columnWidth(0) - (cell.height() + 8);
    if (list_->fontMetrics().horizontalAdvance(name) < room) return {};
    tooltip_->SetShowPosition(list_->viewport()->mapToGlobal(cell.topLeft()));
    return name;
}

bool CListenCommDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = list_->itemAt(move->position().toPoint());
        const int row = item ? list_->indexOfTopLevelItem(item) : -1;
        if (row != tip_row_) {
            tip_row_ = row;
            if (tooltip_->IsShown()) tooltip_->Update();
        }
    }
    return BitmapScreen::eventFilter(watched, event);
}

}  // namespace hxr::transfer
