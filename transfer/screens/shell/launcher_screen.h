// The launcher (dialog 130): the title picture, the status box and the four ways on. The widget
// only shows what the launcher's model says and hands it the clicks.
#pragma once

#include <QLabel>

#include "transfer/screens/elements/bitmap_screen.h"

namespace hxr::transfer {

class CHxrTransferView;
class CLauncherModel;
class ColorLabel;
class ImageButton;

class CLauncherScreen : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 130;
    static constexpr int kListenButton = 1000;
    static constexpr int kSystemSettingsButton = 1003;
    static constexpr int kManualButton = 1011;
    static constexpr int kExitButton = 1014;
    static constexpr int kStatusCaption = 1009;
    static constexpr int kStatusBox = 1004;
    static constexpr int kTitlePicture = 1087;

    // The model and the view outlive the widget. The status box follows the view's screen and
    // state changes.
    CLauncherScreen(CLauncherModel& model, CHxrTransferView& view, QWidget* parent = nullptr);

    // Shows the model's status look.
    void Refresh();

    ImageButton* Button(int id) const;
    ColorLabel& status_box() { return *status_; }
    ColorLabel& status_caption() { return *caption_; }
    QLabel& title_picture() { return *title_; }

  private:
    void Press(int id);

    CLauncherModel& model_;
    QLabel* title_;
    ColorLabel* caption_;
    ColorLabel* status_;
};

}  // namespace hxr::transfer
