// The listen screen (dialog 134): the destination list with its check marks and menu, the
// folders and the same-name choice, the state picture and the buttons. The widget shows what the
// listen model holds and hands it every user input; all rules live in the model.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "transfer/screens/elements/bitmap_screen.h"

class QMenu;

namespace hxr::transfer {

class CHxrTransferView;
class CListenCommModel;
class ColorLabel;
class CursorToolTip;
class HelpBox;
class ImageButton;

class CListenCommDlg : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 134;
    static constexpr int kMenuId = 182;
    static constexpr int kListCaption = 1066;
    static constexpr int kList = 1067;
    static constexpr int kRecvCaption = 1068;
    static constexpr int kRecvEdit = 1069;
    static constexpr int kRecvBrowse = 1070;
    static constexpr int kSubfolderBox = 1071;
    static constexpr int kSameFileCaption = 1072;
    static constexpr int kAppendRadio = 1073;
    static constexpr int kRenameRadio = 1074;
    static constexpr int kOverwriteRadio = 1075;
    static constexpr int kSendCaption = 1076;
    static constexpr int kSendEdit = 1077;
    static constexpr int kSendBrowse = 1078;
    static constexpr int kAutoStartupBox = 1080;
    static constexpr int kModemBox = 1116;
    static constexpr int kStartButton = 1006;
    static constexpr int kStopButton = 1033;
    static constexpr int kSaveButton = 1048;
    static constexpr int kDeleteButton = 1051;
    static constexpr int kTopButton = 1050;
    static constexpr int kStatePicture = 1032;
    static constexpr int kHelpCaption = 1042;
    static constexpr int kHelpFrame = 1049;
    static constexpr int kNameColumnWidth = 120;
    static constexpr int kToolTipPopMs = 10000;

    // The model and the view outlive the widget.
    CListenCommDlg(CListenCommModel& model, CHxrTransferView& view, QWidget* parent = nullptr);

    // Shows the model's values, rows and state look.
    void Refresh();

    // Menu 182 as it opens on the list (the caller owns it).
    QMenu* MakeListMenu(QWidget* parent);
    // The tooltip's text for the row under `pos` (list viewport coordinates): the full name
    // when it does not fit column 0, else empty.
    QString ToolTipTextAt(QPoint pos) const;

    CListenCommModel& model() { return model_; }
    QTreeWidget& list() { return *list_; }
    CursorToolTip& tooltip() { return *tooltip_; }
    ImageButton* Button(int id) const;
    QLabel& state_picture() { return *state_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildList();
    void BuildFolders();
    void BuildButtons();
    void BuildHelp();
    void OpenListMenu(QPoint at);
    void Press(int id);
    void RefreshRows();

    CListenCommModel& model_;
    QTreeWidget* list_;
    QLineEdit* recv_edit_ = nullptr;
    QLineEdit* send_edit_ = nullptr;
    QCheckBox* auto_startup_ = nullptr;
    QCheckBox* modem_ = nullptr;
    QCheckBox* subfolder_ = nullptr;
    std::array<QRadioButton*, 3> same_file_{};
    QLabel* state_ = nullptr;
    CursorToolTip* tooltip_ = nullptr;
    int tip_row_ = -1;
    bool refreshing_ = false;
};

}  // namespace hxr::transfer
