// The listen screen (dialog 134): the destination list with its check marks and menu, the
// folders and the same-name choice, the state picture and the buttons. The widget shows what the
// listen model holds and hands it every user input; all rules live in the model.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "transfer/screens/elements/bitmap_screen.h"
#include "transfer/screens/elements/destination_part.h"

class QMenu;

namespace hxr::transfer {

class CHxrTransferView;
class CListenCommModel;
class CursorToolTip;
class HelpBox;
class ImageButton;

class CListenCommDlg : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 134;
    // The destination part's controls.
    static constexpr int kMenuId = DestinationPart::kMenuId;
    static constexpr int kListCaption = DestinationPart::kListCaption;
    static constexpr int kList = DestinationPart::kList;
    static constexpr int kRecvCaption = DestinationPart::kRecvCaption;
    static constexpr int kRecvEdit = DestinationPart::kRecvEdit;
    static constexpr int kRecvBrowse = DestinationPart::kRecvBrowse;
    static constexpr int kSubfolderBox = DestinationPart::kRecvSubfolderBox;
    static constexpr int kSameFileCaption = DestinationPart::kSameFileCaption;
    static constexpr int kAppendRadio = DestinationPart::kAppendRadio;
    static constexpr int kRenameRadio = DestinationPart::kRenameRadio;
    static constexpr int kOverwriteRadio = DestinationPart::kOverwriteRadio;
    static constexpr int kSendCaption = DestinationPart::kSendCaption;
    static constexpr int kSendEdit = DestinationPart::kSendEdit;
    static constexpr int kSendBrowse = DestinationPart::kSendBrowse;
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
    static constexpr int kNameColumnWidth = DestinationPart::kNameColumnWidth;
    static constexpr int kToolTipPopMs = DestinationPart::kToolTipPopMs;

    // The model and the view outlive the widget.
    CListenCommDlg(CListenCommModel& model, CHxrTransferView& view, QWidget* parent = nullptr);

    // Shows the model's values, rows and state look.
    void Refresh();

    // Menu 182 as it opens on the list (the caller owns it).
    QMenu* MakeListMenu(QWidget* parent) { return part_->MakeListMenu(parent); }
    // The tooltip's text for the row under `pos` (list viewport coordinates): the full name
    // when it does not fit column 0, else empty.
    QString ToolTipTextAt(QPoint pos) const { return part_->ToolTipTextAt(pos); }

    CListenCommModel& model() { return model_; }
    QTreeWidget& list() { return part_->list(); }
    CursorToolTip& tooltip() { return part_->tooltip(); }
    ImageButton* Button(int id) const;
    QLabel& state_picture() { return *state_; }

  private:
    void BuildBoxes();
    void BuildButtons();
    void BuildHelp();
    void Press(int id);

    CListenCommModel& model_;
    DestinationPart* part_;
    QCheckBox* auto_startup_ = nullptr;
    QCheckBox* modem_ = nullptr;
    QLabel* state_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace hxr::transfer
