/*
 * Builds the listen screen's controls and joins them to the model in both directions. A click is
 * only passed to the model; when the model emits changed, Refresh() reads its values back and sets
 * the boxes, the picture and the Start and Stop buttons. The Build methods make the widgets once
 * and must run before the first Refresh(), which uses their pointers unchecked. Button ids tie the
 * parts together: the table places a button by id, Press() turns the id into a model call, and
 * Button() finds the widget again by that number.
 */
#include "transfer/screens/listen/listen_screen.h"

#include <QApplication>
#include <QPushButton>
#include <algorithm>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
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
    return DialogText(CListenCommDlg::kDialogId, control);
}

struct ButtonPlace {
    int id;
    int art;
    QRect at;
};

// Start and Stop share one rectangle, so what the user sees there depends on the visibility
// Refresh() gives each of them.
constexpr ButtonPlace kButtons[] = {
    {CListenCommDlg::kStartButton, 166, {520, 262, 109, 30}},
    {CListenCommDlg::kStopButton, 167, {520, 262, 109, 30}},
    {CListenCommDlg::kSaveButton, 161, {642, 262, 59, 27}},
    {CListenCommDlg::kDeleteButton, 162, {712, 262, 59, 27}},
    {CListenCommDlg::kTopButton, 163, {690, 3, 85, 27}},
};

}  // namespace

CListenCommDlg::CListenCommDlg(CListenCommModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent),
      model_(model),
      part_(new DestinationPart(model.part(), this, kDialogId, QPoint(20, 44), false)) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kScreenBackground);
    SetBackgroundBitmap(kBackgroundArt);
    BuildBoxes();
    BuildButtons();
    BuildHelp();

    // The model gets a function, not a value, so each call tests the moment: it yields false while
    // the window is disabled or a modal widget is open.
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

void CListenCommDlg::BuildBoxes() {
    auto_startup_ = MakeControl<QCheckBox>(this, kAutoStartupBox, {20, 252, 340, 22});
    auto_startup_->setText(ControlText(kAutoStartupBox));
    FitToText(auto_startup_);
    // Qt emits clicked for the user's click but not for setChecked(), so the values Refresh() sets
    // do not come back to the model as input.
    connect(auto_startup_, &QCheckBox::clicked, this,
            [this](bool on) { model_.SetAutoStartup(on); });
    modem_ = MakeControl<QCheckBox>(this, kModemBox, {20, 278, 340, 22});
    modem_->setText(ControlText(kModemBox));
    FitToText(modem_);
    modem_->setVisible(model_.ModemBoxShown());
    connect(modem_, &QCheckBox::clicked, this, [this](bool on) { model_.SetModemModeEnable(on); });
}

void CListenCommDlg::BuildButtons() {
    const QFont font = ScreenFont(kProportionalFaceText, kButtonSizeText, true);
    // The small buttons' captions are not bold, so every language's word fits 59 pixels.
    const QFont small_font = ScreenFont(kProportionalFaceText, kButtonSizeText, false);
    for (const ButtonPlace& place : kButtons) {
        const QString caption = ControlText(place.id);
        auto* button = MakeControl<ImageButton>(this, place.id, place.at, caption);
        button->SetBitmap(place.art, true);
        button->SetCaption(caption);
        // Save and Delete are 59 wide and get the plain font; Start, Stop (109) and Top (85) stay
        // bold.
        button->setFont(place.at.width() < 70 ? small_font : font);
        connect(button, &ImageButton::clicked, this, [this, id = place.id] { Press(id); });
    }
    state_ = MakeControl<QLabel>(this, kStatePicture, {380, 232, 112, 94});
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

// Looks at direct children only, so a control with the same number deeper in the tree is not
// matched. The result is null for an unknown id, and Refresh() does not test it: Start and Stop
// must stay in kButtons.
ImageButton* CListenCommDlg::Button(int id) const {
    return findChild<ImageButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CListenCommDlg::Refresh() {
    // A call that arrives while a refresh is running is dropped, so a signal raised by the updates
    // below cannot start a second pass.
    if (refreshing_) return;
    refreshing_ = true;
    const ListenFields f = model_.fields();
    part_->Refresh();
    auto_startup_->setChecked(f.auto_startup);
    modem_->setChecked(f.modem_mode_enable);
    modem_->setVisible(model_.ModemBoxShown());
    state_->setPixmap(ArtPixmap(model_.StateArt()));
    ImageButton* start = Button(kStartButton);
    ImageButton* stop = Button(kStopButton);
    start->setVisible(model_.StartShown());
    // With StartShown() true and StartEnabled() false the button is visible but grey; Stop has no
    // such state and is enabled whenever it is shown.
    start->setEnabled(model_.StartShown() && model_.StartEnabled());
    stop->setVisible(model_.StopShown());
    stop->setEnabled(model_.StopShown());
    refreshing_ = false;
    update();
}

}  // namespace hxr::transfer
