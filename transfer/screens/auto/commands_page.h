// Page 138 of the automatic screens: the command list with its buttons, the retries with their
// spin, the action on failure and the ZIP option. Files dropped on the page become commands.
// The widget shows what the model holds and hands it every user input.
#pragma once

#include "transfer/screens/elements/coloring_screen.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace hxr::transfer {

class CAutoSelFileModel;
class CommandListView;

class CAutoSelFileDlg : public ColoringScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 138;
    static constexpr int kList = 1111;
    static constexpr int kRetryEdit = 1113;
    static constexpr int kRetrySpin = 1114;
    static constexpr int kStopOnErrBox = 1116;
    static constexpr int kFailureGroup = 1122;
    static constexpr int kZipBox = 1146;
    static constexpr int kAddButton = 1028;
    static constexpr int kEditButton = 1118;
    static constexpr int kDeleteButton = 1119;
    static constexpr int kUpButton = 1120;
    static constexpr int kDownButton = 1121;

    // The model outlives the widget. The model's editor becomes the real dialog over this page.
    CAutoSelFileDlg(CAutoSelFileModel& model, QWidget* parent);
    CAutoSelFileModel& model() { return model_; }
    CommandListView& list() { return *list_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void Refresh();

    CAutoSelFileModel& model_;
    CommandListView* list_;
    QLineEdit* retry_;
    QCheckBox* stop_on_err_;
    QCheckBox* zip_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* delete_;
    QPushButton* up_;
    QPushButton* down_;
};

}  // namespace hxr::transfer
