// A screen whose own widgets have not been built yet: the shared background and its way back to
// the launcher (the Top button 1050), where the real screen has it.
#pragma once

#include <QRect>
#include <functional>

#include "transfer/screens/elements/bitmap_screen.h"

namespace hxr::transfer {

class ImageButton;

inline constexpr int kTopButtonId = 1050;
inline constexpr int kTopButtonArt = 163;
// The caption of a placeholder's Top button.
inline constexpr int kPlaceholderTopText = 63010;

class CPlaceholderScreenWidget : public BitmapScreen {
    Q_OBJECT

  public:
    // `dialog_id` becomes the object name; `top` runs when Top is pressed.
    CPlaceholderScreenWidget(int dialog_id, int background_art, QRect top_at,
                             std::function<void()> top, QWidget* parent = nullptr);

    ImageButton& top_button() { return *top_button_; }

  private:
    ImageButton* top_button_;
    std::function<void()> top_;
};

}  // namespace hxr::transfer
