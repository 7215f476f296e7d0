/*
 * Builds the launcher screen: a title picture, a status box, a column of picture buttons and a
 * context menu of further screens. Button clicks go through Press to the model, while menu entries
 * and their shortcut keys both call the model's EnterScreen, each naming its own way in. The
 * status box is repainted from the model when the launcher is shown and at every change of the
 * communication state. Opening and closing the menu is reported to the document.
 */
#include "transfer/screens/shell/launcher_screen.h"

#include <QContextMenuEvent>
#include <QShortcut>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kBackgroundArt = 196;
constexpr int kTitleArt = 178;
constexpr int kCaptionSizeText = 1300;
constexpr int kStatusSizeText = 1304;

QString ControlText(int control) {
    return DialogText(CLauncherScreen::kDialogId, control);
}

// The id is both the control id and the value that Press switches on; the rectangle is in screen
// coordinates.
struct ButtonPlace {
    int id;
    int art;
    QRect at;
    void (CLauncherModel::*press)();
};

constexpr ButtonPlace kButtons[] = {
    {CLauncherScreen::kListenButton, 156, {548, 222, 70, 33}, &CLauncherModel::OnListen},
    {CLauncherScreen::kSystemSettingsButton,
     157,
     {660, 108, 109, 66},
     &CLauncherModel::OnSystemSettings},
    {CLauncherScreen::kManualButton, 159, {660, 292, 109, 66}, &CLauncherModel::OnManual},
    {CLauncherScreen::kExitButton, 160, {660, 402, 109, 30}, &CLauncherModel::OnExit},
};

}  // namespace

// The three labels are created in the initializer list with the screen as parent, so Qt deletes
// them with it. The status box gets its weight, background and text only from the Refresh at the
// end.
CLauncherScreen::CLauncherScreen(CLauncherModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent),
      model_(model),
      title_(new QLabel(this)),
      caption_(new ColorLabel(this)),
      status_(new ColorLabel(this)) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kLauncherBackground);
    SetBackgroundBitmap(kBackgroundArt);

    SetControlId(title_, kTitlePicture, ApplicationTitle());
    title_->setPixmap(ArtPixmap(kTitleArt));
    title_->setGeometry(510, 0, 273, 32);

    const QString caption_text = ControlText(kStatusCaption);
    SetControlId(caption_, kStatusCaption, caption_text);
    caption_->SetFaceName(Text(kProportionalFaceText));
    caption_->SetPointSize(ScreenPointSize(kCaptionSizeText));
    caption_->SetBold(true);
    caption_->SetTextColor(kBlack);
    caption_->SetBackgroundColor(kLauncherBackground);
    caption_->setText(caption_text);
    caption_->setGeometry(200, 87, 184, 18);

    // Read under its caption's words; its own text is the status.
    SetControlId(status_, kStatusBox, caption_text);
    status_->SetFaceName(Text(kProportionalFaceText));
    status_->SetPointSize(ScreenPointSize(kStatusSizeText));
    status_->SetTextColor(kBlack);
    status_->SetFrame(ColorLabel::kRectangle);
    // The box covers x 200 to 618 and y 108 to 216. The listen button in kButtons starts at y 222
    // and ends at x 548 + 70 = 618, flush with the right edge of the box, so the two places belong
    // together.
    status_->setGeometry(200, 108, 418, 108);

    const QFont button_font = ScreenFont(kProportionalFaceText, kCaptionSizeText, true);
    for (const ButtonPlace& place : kButtons) {
        auto* button = new ImageButton(this);
        // A caption may be laid out on two lines; it is read as one.
        const QString caption = ControlText(place.id);
        // simplified turns each run of white space, line breaks included, into one space, while
        // SetCaption below keeps the break for drawing.
        SetControlId(button, place.id, caption.simplified());
        button->SetBitmap(place.art, true);
        button->SetCaption(caption);
        button->setFont(button_font);
        button->setGeometry(place.at);
        connect(button, &ImageButton::clicked, this, [this, id = place.id] { Press(id); });
    }

    connect(&view, &CHxrTransferView::screenShown, this, [this](int index) {
        if (index == kScreenLauncher) Refresh();
    });
    // The new state in the signal is ignored, because Refresh reads the complete status from the
    // model.
    connect(&view, &CHxrTransferView::commStateChanged, this, [this](int) { Refresh(); });
    BuildMenu(view);
    Refresh();
}

void CLauncherScreen::BuildMenu(CHxrTransferView& view) {
    // The menu has no parent widget; menu_ alone owns it and deletes it.
    menu_ = std::make_unique<QMenu>();
    menu_->setObjectName(QStringLiteral("launcher_menu"));
    for (const WayInEntry& entry : kWayInEntries) {
        // Copied so that both lambdas hold the plain number and do not refer to the table entry.
        const int screen = entry.screen;
        // The key is shown beside the entry; it belongs to the launcher, not to the menu.
        QAction* action = menu_->addAction(
            Text(entry.text) + u'\t' + QKeySequence(entry.key).toString(QKeySequence::NativeText));
        action->setObjectName(QString::number(entry.command));
        connect(action, &QAction::triggered, this,
                [this, screen] { model_.EnterScreen(screen, WayIn::kLauncherMenu); });
        // Wherever the focus is in the window, but only while the launcher is shown and
        // enabled: a hidden or disabled widget takes no key.
        auto* key = new QShortcut(QKeySequence(entry.key), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this,
                [this, screen] { model_.EnterScreen(screen, WayIn::kShortcut); });
    }
    // While it is open nothing that waits for a quiet window acts under it.
    CHxrTransferDoc& doc = view.doc();
    // Each opening gives one aboutToShow and one aboutToHide, so the raise and lower calls stay
    // paired. The document is captured by reference and has to outlive the menu.
    connect(menu_.get(), &QMenu::aboutToShow, this, [&doc] { doc.RaisePopup(); });
    connect(menu_.get(), &QMenu::aboutToHide, this, [&doc] { doc.LowerPopup(); });
}

// The model is asked once per opening, and popup returns without waiting for a choice, so the grey
// state is not renewed while the menu stays open. The shortcuts do not pass through here; they go
// straight to EnterScreen.
void CLauncherScreen::contextMenuEvent(QContextMenuEvent* event) {
    // The entries act only where the model lets them; they are greyed otherwise.
    const bool open = model_.WayInOpen();
    for (QAction* action : menu_->actions()) action->setEnabled(open);
    menu_->popup(event->globalPos());
    // Keeps the event from going on to the parent widget.
    event->accept();
}

// Weight, background and text are taken together from one status, so the box does not mix two
// states. Text color and frame are fixed in the constructor.
void CLauncherScreen::Refresh() {
    const LauncherStatus& status = model_.status();
    status_->SetBold(status.bold);
    status_->SetBackgroundColor(status.background);
    status_->setText(status.text);
    update();
}

// An id without a case is ignored, so a new row in kButtons also needs a case here, or its clicks
// do nothing.
void CLauncherScreen::Press(int id) {
    switch (id) {
        case kListenButton:
            model_.OnListen();
            break;
        case kSystemSettingsButton:
            model_.OnSystemSettings();
            break;
        case kManualButton:
            model_.OnManual();
            break;
        case kExitButton:
            model_.OnExit();
            break;
        default:
            break;
    }
}

// Finds the button by its object name, the id in decimal digits, among direct children only.
// Returns null when there is no such button, so callers must know the id exists or test the
// result.
ImageButton* CLauncherScreen::Button(int id) const {
    return findChild<ImageButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

}  // namespace hxr::transfer
