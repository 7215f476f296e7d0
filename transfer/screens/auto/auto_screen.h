// An automatic screen (dialog 135, screens 4 and 5): the tab control with the three pages, the
// connect test and cut buttons, save, delete and top, the state picture, the test-mode controls
// and the help box. The widget shows what the model holds and hands it every user input; all
// rules live in the model and the pages.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "transfer/screens/elements/bitmap_screen.h"

namespace hxr::transfer {

class CAutoCommModel;
class CAutoScheduleDlg;
class CAutoSelFileDlg;
class CAutoSetCommDlg;
class CHxrTransferView;
class ImageButton;
class PaintedTabControl;

class CAutoCommDlg : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 135;
    static constexpr int kTabControl = 1004;
    static constexpr int kFirstTabText = 1200;  // 1200-1202, one per page
    static constexpr int kConnectButton = 1005;
    static constexpr int kCutButton = 1008;
    static constexpr int kSaveButton = 1048;
    static constexpr int kDeleteButton = 1051;
    static constexpr int kTopButton = 1050;
    static constexpr int kStatePicture = 1032;
    static constexpr int kRepeatBox = 1113;
    static constexpr int kIntervalCaption = 1114;
    static constexpr int kIntervalEdit = 1115;
    static constexpr int kHelpCaption = 1042;
    static constexpr int kHelpText = 4001;
    // Backgrounds of settings 1 and 2.
    static constexpr int kBackgroundArt[2] = {154, 155};

    // The model and the view outlive the widget.
    CAutoCommDlg(CAutoCommModel& model, CHxrTransferView& view, QWidget* parent = nullptr);

    // Shows the model's values and state look.
    void Refresh();

    CAutoCommModel& model() { return model_; }
    PaintedTabControl& tabs() { return *tabs_; }
    ImageButton* Button(int id) const;
    QLabel& state_picture() { return *state_; }
    CAutoScheduleDlg& schedule_page() { return *schedule_; }
    CAutoSetCommDlg& destinations_page() { return *destinations_; }
    CAutoSelFileDlg& commands_page() { return *commands_; }

  private:
    void BuildTabs();
    void BuildButtons();
    void BuildTestMode();
    void Press(int id);

    CAutoCommModel& model_;
    PaintedTabControl* tabs_ = nullptr;
    CAutoScheduleDlg* schedule_ = nullptr;
    CAutoSetCommDlg* destinations_ = nullptr;
    CAutoSelFileDlg* commands_ = nullptr;
    QLabel* state_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QLabel* interval_caption_ = nullptr;
    QLineEdit* interval_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace hxr::transfer
