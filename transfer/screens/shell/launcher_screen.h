// The launcher (dialog 130): the title picture, the status box and the four ways on; a right
// click on its background opens the menu of the automatic settings and the log view, whose keys
// (Ctrl+1, Ctrl+2, Ctrl+L) work while it is shown. The widget only shows what the launcher's
// model says and hands it the clicks.
#pragma once

#include <QLabel>
#include <QMenu>
#include <memory>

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
    // The right-click menu; its entries are named by their commands.
    QMenu& menu() { return *menu_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Press(int id);
    void BuildMenu(CHxrTransferView& view);

    CLauncherModel& model_;
    QLabel* title_;
    ColorLabel* caption_;
    ColorLabel* status_;
    std::unique_ptr<QMenu> menu_;
};

}  // namespace hxr::transfer
