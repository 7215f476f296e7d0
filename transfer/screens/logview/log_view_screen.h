// The communication log view (dialog 177): the log table, the simple/detailed radios, the Top
// button and the help section on the log view's background. The widget shows the model's rows
// and hands it the clicks; the rules live in the model.
#pragma once

#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "transfer/screens/elements/bitmap_screen.h"

namespace hxr::transfer {

class CHxrTransferView;
class CLogViewModel;
class ImageButton;
struct CommLogEntry;

class CLogViewDlg : public BitmapScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 177;
    static constexpr int kBackgroundArt = 175;
    static constexpr int kList = 1178;
    static constexpr int kSimpleRadio = 1179;
    static constexpr int kDetailedRadio = 1180;
    static constexpr int kTopButton = 1050;
    static constexpr int kHelpCaption = 1042;
    static constexpr int kHelpText = 4006;
    // Column headings 9800-9803 (date, time, terminal ID, content) and their widths.
    static constexpr int kFirstColumnText = 9800;
    static constexpr std::array<int, 4> kColumnWidths = {80, 80, 80, 700};

    // The model and the view outlive the widget.
    CLogViewDlg(CLogViewModel& model, CHxrTransferView& view, QWidget* parent = nullptr);

    CLogViewModel& model() { return model_; }
    QTreeWidget& list() { return *list_; }
    QRadioButton& radio(int mode) { return *radios_[static_cast<size_t>(mode)]; }
    ImageButton& top_button() { return *top_; }

  private:
    void BuildList();
    void BuildRadios();
    void ShowRows();
    void Append(const CommLogEntry& entry, bool dropped_first);
    void ShowMode();

    CLogViewModel& model_;
    QTreeWidget* list_;
    std::array<QRadioButton*, 2> radios_{};
    ImageButton* top_ = nullptr;
};

}  // namespace hxr::transfer
