// The system settings screen (dialog 131): the USB unit group with Register and Details, the
// name and version box, the hidden log-echo controls, Top and the help text. The widget shows
// what the model holds and hands it every user input; all rules live in the model.
#pragma once

#include "transfer/screens/elements/bitmap_screen.h"
#include "transfer/screens/model/detail_dialog_model.h"

class QCheckBox;
class QSpinBox;

namespace hxr::transfer {

class CHxrTransferView;
class CSysParamModel;
class ColorLabel;
class ImageButton;

// Opens the detail settings dialog modally over `owner`.
class QtDetailDialogRunner : public IDetailDialogRunner {
  public:
    explicit QtDetailDialogRunner(QWidget* owner) : owner_(owner) {}
    void Run(CDetailDialogModel& model) override;

  private:
    QWidget* owner_;
};

class CSysParamDlg : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 131;
    static constexpr int kUnitGroup = 1026;
    static constexpr int kRegisterButton = 1051;
    static constexpr int kDetailButton = 1138;
    static constexpr int kVersionLabel = 1033;
    static constexpr int kEchoLogBox = 1044;
    static constexpr int kEchoPortCaption = 1045;
    static constexpr int kEchoPortEdit = 1046;
    static constexpr int kEchoPortSpin = 1047;
    static constexpr int kTopButton = 1050;
    static constexpr int kHelpCaption = 1042;

    // The model and the view outlive the widget.
    CSysParamDlg(CSysParamModel& model, CHxrTransferView& view, QWidget* parent = nullptr);
    ~CSysParamDlg() override;

    // Shows the model's values.
    void Refresh();

    CSysParamModel& model() { return model_; }
    ColorLabel& version_label() { return *version_; }

  private:
    void BuildUnitGroup();
    void BuildEchoControls();

    CSysParamModel& model_;
    QtDetailDialogRunner detail_runner_;
    ColorLabel* version_;
    QCheckBox* echo_log_ = nullptr;
    QSpinBox* echo_port_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace hxr::transfer
