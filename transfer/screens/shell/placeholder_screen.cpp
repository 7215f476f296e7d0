#include "transfer/screens/shell/placeholder_screen.h"

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"

namespace hxr::transfer {

// The caption text is used twice, for the control's identity and for the drawn label.
CPlaceholderScreenWidget::CPlaceholderScreenWidget(int dialog_id, int background_art, QRect top_at,
                                                   std::function<void()> top, QWidget* parent)
    : BitmapScreen(parent), top_button_(new ImageButton(this)), top_(std::move(top)) {
    setObjectName(QString::number(dialog_id));
    SetBackgroundBitmap(background_art);
    const QString caption = Text(kPlaceholderTopText);
    SetControlId(top_button_, kTopButtonId, caption);
    top_button_->SetBitmap(kTopButtonArt, true);
    top_button_->SetCaption(caption);
    top_button_->setFont(ScreenFont(kProportionalFaceText, 1300, true));
    top_button_->setGeometry(top_at);
    // An empty callback is allowed; pressing Top then does nothing.
    connect(top_button_, &ImageButton::clicked, this, [this] {
        if (top_) top_();
    });
}

}  // namespace hxr::transfer
