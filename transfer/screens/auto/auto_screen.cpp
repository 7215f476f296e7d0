#include "transfer/screens/auto/auto_screen.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>

#include "transfer/core/texts.h"
#include "transfer/screens/auto/commands_page.h"
#include "transfer/screens/auto/destinations_page.h"
#include "transfer/screens/auto/painted_tabs.h"
#include "transfer/screens/auto/schedule_page.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/elements/transfer_error_notice.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kButtonSizeText = 1300;
constexpr int kIntervalChars = 5;

QString ControlText(int control) {
    return TextId(
        QStringLiteral("D%1.%2").arg(CAutoCommDlg::kDialogId).arg(control).toUtf8().constData());
}

struct ButtonPlace {
    int id;
    int art;
    QRect at;
};

// The tab control is as wide as the destinations page needs; the buttons line up with its edges.
constexpr QRect kTabsAt{12, 40, 776, 300};
constexpr int kLeft = kTabsAt.x();
constexpr int kRight = kTabsAt.x() + kTabsAt.width();

constexpr ButtonPlace kButtons[] = {
    {CAutoCommDlg::kConnectButton, 169, {kLeft, 348, 109, 30}},
    {CAutoCommDlg::kCutButton, 165, {kLeft, 348, 109, 30}},
    {CAutoCommDlg::kSaveButton, 161, {kRight - 129, 348, 59, 27}},
    {CAutoCommDlg::kDeleteButton, 162, {kRight - 59, 348, 59, 27}},
    // Top stands where every screen has it.
    {CAutoCommDlg::kTopButton, 163, {690, 3, 85, 32}},
};

}  // namespace

CAutoCommDlg::CAutoCommDlg(CAutoCommModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent), model_(model) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kScreenBackground);
    SetBackgroundBitmap(kBackgroundArt[model_.index() == 1 ? 1 : 0]);
    BuildTabs();
    BuildButtons();
    BuildTestMode();
    AddHelpSection(this, ControlText(kHelpCaption), QRect(kLeft, 392, 200, 18),
                   QRect(kLeft, 412, 620, 128), Text(kHelpText));

    connect(&model_, &CAutoCommModel::changed, this, &CAutoCommDlg::Refresh);
    connect(&model_, &CAutoCommModel::notice, this,
            [this](const QString& text) { TransferErrorNotice::Open(window(), text); });
    connect(&view, &CHxrTransferView::screenShown, this, [this](int index) {
        if (index == kScreenAuto1 + model_.index()) Refresh();
    });
    Refresh();
}

void CAutoCommDlg::BuildTabs() {
    tabs_ = new PaintedTabControl(this);
    SetControlId(tabs_, kTabControl);
    tabs_->setGeometry(kTabsAt);
    SetControlId(&tabs_->bar(), kTabControl);
    schedule_ = new CAutoScheduleDlg(model_.schedule(), tabs_);
    destinations_ = new CAutoSetCommDlg(model_.destinations(), tabs_);
    commands_ = new CAutoSelFileDlg(model_.commands(), tabs_);
    QWidget* const pages[] = {schedule_, destinations_, commands_};
    for (int tab = 0; tab < CAutoCommModel::kTabCount; ++tab) {
        tabs_->AddPage(Text(kFirstTabText + tab), pages[tab]);
    }
    connect(tabs_, &PaintedTabControl::tabPicked, this, [this](int tab) { model_.SelectTab(tab); });
}

void CAutoCommDlg::BuildButtons() {
    const QFont font = ScreenFont(kProportionalFaceText, kButtonSizeText, true);
    // The small buttons' captions are not bold, so every language's word fits 59 pixels.
    const QFont small_font = ScreenFont(kProportionalFaceText, kButtonSizeText, false);
    for (const ButtonPlace& place : kButtons) {
        const QString caption = ControlText(place.id);
        auto* button = new ImageButton(this);
        SetControlId(button, place.id, caption);
        button->setGeometry(place.at);
        button->SetBitmap(place.art, true);
        button->SetCaption(caption);
        button->setFont(place.at.width() < 70 ? small_font : font);
        connect(button, &ImageButton::clicked, this, [this, id = place.id] { Press(id); });
    }
    state_ = new QLabel(this);
    SetControlId(state_, kStatePicture);
    state_->setGeometry(kRight - 112, 412, 112, 94);
}

void CAutoCommDlg::BuildTestMode() {
    repeat_ = new QCheckBox(this);
    const QString repeat_text = ControlText(kRepeatBox);
    SetControlId(repeat_, kRepeatBox, repeat_text);
    repeat_->setText(repeat_text);
    repeat_->setGeometry(kLeft + 125, 352, 280, 22);
    repeat_->resize(std::min(repeat_->width(), repeat_->sizeHint().width()), repeat_->height());
    connect(repeat_, &QCheckBox::clicked, this, [this](bool on) { model_.SetTestRepeat(on); });

    const QString interval_text = ControlText(kIntervalCaption);
    interval_caption_ = new QLabel(interval_text, this);
    SetControlId(interval_caption_, kIntervalCaption, interval_text);
    const int caption_x = repeat_->geometry().right() + 12;
    interval_caption_->setGeometry(caption_x, 354, interval_caption_->sizeHint().width(), 18);
    interval_ = new QLineEdit(this);
    SetControlId(interval_, kIntervalEdit, interval_text);
    interval_->setGeometry(interval_caption_->geometry().right() + 6, 352, 56, 22);
    interval_->setMaxLength(kIntervalChars);
    interval_->setText(QStringLiteral("0"));
    // Digits only, as a numeric edit takes them.
    interval_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), interval_));
    connect(interval_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.SetTestInterval(text.toInt()); });
}

void CAutoCommDlg::Press(int id) {
    switch (id) {
        case kConnectButton:
            model_.OnConnectButton();
            break;
        case kCutButton:
            model_.OnCutButton();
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

ImageButton* CAutoCommDlg::Button(int id) const {
    return findChild<ImageButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CAutoCommDlg::Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    if (tabs_->Current() != model_.CurrentTab()) tabs_->Select(model_.CurrentTab());
    const bool test_mode = model_.TestModeShown();
    for (QWidget* w : std::initializer_list<QWidget*>{repeat_, interval_caption_, interval_}) {
        w->setVisible(test_mode);
    }
    repeat_->setChecked(model_.TestRepeat());
    const QString interval = QString::number(model_.TestInterval());
    if (interval_->text().toInt() != model_.TestInterval()) {
        const QSignalBlocker block(interval_);
        interval_->setText(interval);
    }
    state_->setPixmap(ArtPixmap(model_.StateArt()));
    ImageButton* connect_button = Button(kConnectButton);
    ImageButton* cut = Button(kCutButton);
    connect_button->setVisible(model_.ConnectShown());
    connect_button->setEnabled(model_.ConnectShown() && model_.ConnectEnabled());
    cut->setVisible(model_.CutShown());
    cut->setEnabled(model_.CutShown());
    refreshing_ = false;
    update();
}

}  // namespace hxr::transfer
