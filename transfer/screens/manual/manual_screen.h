// The manual screen (dialog 133): the PC folder on the left, the terminal's folder on the right,
// the arrow buttons between them, the destination, connect/disconnect and the state picture.
// The widget shows what the manual model holds and hands it every user input; all rules live in
// the model.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "transfer/screens/elements/bitmap_screen.h"

namespace hxr::transfer {

class CHxrTransferView;
class CManualTransferModel;
class CursorToolTip;
class FileListBox;
class ImageButton;
class InPlaceEdit;
class ISendFolderDialogRunner;

class CManualCommDlg : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 133;
    static constexpr int kDestinationCaption = 1051;
    static constexpr int kDestinationList = 1060;
    static constexpr int kPcGroup = 1053;
    static constexpr int kPcList = 1052;
    static constexpr int kPcFolderCaption = 1058;
    static constexpr int kPcFolderEdit = 1054;
    static constexpr int kPcBrowse = 1055;
    static constexpr int kTerminalGroup = 1059;
    static constexpr int kTerminalList = 1061;
    static constexpr int kTerminalFolderCaption = 1185;
    static constexpr int kTerminalFolderEdit = 1186;
    static constexpr int kSendButton = 1056;
    static constexpr int kSendToFolderButton = 1065;
    static constexpr int kReceiveButton = 1057;
    static constexpr int kConnectButton = 1029;
    static constexpr int kDisconnectButton = 1008;
    static constexpr int kTopButton = 1050;
    static constexpr int kRenameEdit = 1064;
    static constexpr int kStatePicture = 1032;
    static constexpr int kHelpCaption = 1042;
    static constexpr int kHelpFrame = 1049;
    static constexpr int kToolTipPopMs = 10000;

    // The model and the view outlive the widget.
    CManualCommDlg(CManualTransferModel& model, CHxrTransferView& view, QWidget* parent = nullptr);
    ~CManualCommDlg() override;

    // Shows the model's folders, lists and control states.
    void Refresh();

    CManualTransferModel& model() { return model_; }
    FileListBox& pc_list() { return *pc_list_; }
    FileListBox& terminal_list() { return *term_list_; }
    InPlaceEdit& rename_edit() { return *rename_; }
    QLineEdit& pc_folder_edit() { return *pc_edit_; }
    QComboBox& destination_list() { return *destinations_; }
    QLabel& state_picture() { return *state_; }
    CursorToolTip& tooltip() { return *tooltip_; }
    ImageButton* Button(int id) const;
    // The tooltip's text for the item under `pos` of `list` (viewport coordinates): the full
    // text when the item is wider than the list, else empty.
    QString ToolTipTextAt(FileListBox& list, QPoint pos) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildTop();
    void BuildLists();
    void BuildButtons();
    void BuildHelp();
    void Press(int id);
    void OnListNotice(int message, FileListBox* list);
    void OnRenameOpened(int list, int row);
    void OnRenameClosed(int list);
    void FillList(FileListBox& list, const QStringList& items, const std::vector<int>& selected);
    FileListBox& ListOf(int list);
    bool AcceptsDrop(const QMimeData* mime) const;

    CManualTransferModel& model_;
    std::unique_ptr<ISendFolderDialogRunner> runner_;
    QComboBox* destinations_ = nullptr;
    QLineEdit* pc_edit_ = nullptr;
    QLineEdit* term_edit_ = nullptr;
    FileListBox* pc_list_ = nullptr;
    FileListBox* term_list_ = nullptr;
    InPlaceEdit* rename_ = nullptr;
    QLabel* state_ = nullptr;
    CursorToolTip* tooltip_ = nullptr;
    bool refreshing_ = false;
    bool own_drag_ = false;  // a drag out of one of the lists is running
};

}  // namespace hxr::transfer
