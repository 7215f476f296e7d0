// The communication unit registration dialog's window (139) over a CUnitRegistrationModel:
// list 1126 under its label 1152, Search again 1123 (USB mode only), OK 1088, Cancel 2 and the
// bordered note 1144. OK runs under the wait window (142) and the wait cursor.
#pragma once

#include <QDialog>

#include "transfer/screens/model/unit_registration_model.h"

class QListWidget;
class QPushButton;

namespace hxr::transfer {

class CHxrTransferView;
class CursorToolTip;

class CUCAddDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kToolTipPopMs = 10000;

    CUCAddDlg(CUnitRegistrationModel& model, QWidget* owner);

    QListWidget& list() const { return *list_; }
    CursorToolTip& tooltip() const { return *tooltip_; }
    // The tip of the row at `pos` (viewport coordinates): its name when it is wider than the
    // list, else nothing.
    QString ToolTipTextAt(QPoint pos) const;
    // The wait window is open (while OK works).
    bool Waiting() const { return waiting_; }

    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowRows();
    void OnSearch();

    CUnitRegistrationModel& model_;
    QListWidget* list_;
    QPushButton* search_;
    CursorToolTip* tooltip_;
    int tip_row_ = -1;
    bool waiting_ = false;
};

// Lets the view run the dialog modally over `owner`: mode 0 is USB registration with
// DefLanPort, 1 wireless registration with DefRfPort.
void InstallUnitRegistration(CHxrTransferView& view, QWidget* owner);

}  // namespace hxr::transfer
