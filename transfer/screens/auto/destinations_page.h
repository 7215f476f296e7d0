// Page 137 of the automatic screens: the destination part on its model, with the send
// folder's subfolder box. The page shows what the model holds on every change.
#pragma once

#include <QSize>

#include "transfer/screens/elements/coloring_screen.h"
#include "transfer/screens/elements/destination_part.h"

namespace hxr::transfer {

class CAutoSetCommModel;

class CAutoSetCommDlg : public ColoringScreen {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 137;
    // Where the part's controls start on the page, and the room the page needs.
    static constexpr QPoint kPartOrigin{10, 10};
    static constexpr QSize kPageSize{DestinationPart::kWidth + 12, DestinationPart::kHeight + 20};

    // The model outlives the page.
    CAutoSetCommDlg(CAutoSetCommModel& model, QWidget* parent);
    CAutoSetCommModel& model() { return model_; }
    DestinationPart& part() { return *part_; }

    // Shows the model's values and rows.
    void Refresh();

  private:
    CAutoSetCommModel& model_;
    DestinationPart* part_;
};

}  // namespace hxr::transfer
