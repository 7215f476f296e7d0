// Dialog 102: the service name (1004), the start-up type (1006 automatic, 1007 manual, in group
// 1008) and the buttons install (1002) and uninstall (1003). Each control's object name is its
// number. A failure is shown and the dialog stays open for another try; it never starts the
// service or removes its data.
#pragma once

#include <QDialog>
#include <functional>

#include "service/setup/app/setup_flow.h"

class QLineEdit;
class QRadioButton;

namespace hxr::setup {

// Shows one message box: the message's number, its text and the reason line (may be empty).
using DialogMessageBox =
    std::function<void(QWidget* parent, int number, const QString& text, const QString& reason)>;

// The information box the installer shows.
void ShowInformation(QWidget* parent, int number, const QString& text, const QString& reason);

struct DialogTarget {
    TargetRoot root;             // the running system unless given
    std::string program_folder;  // where HxrTransferService is
};

class SetupDialog : public QDialog {
    Q_OBJECT
  public:
    SetupDialog(DialogTarget target, DialogMessageBox message_box = ShowInformation,
                CommandRunner run = RunCommand, QWidget* parent = nullptr);

    // The exit status of the last install or uninstall (0 before any).
    int LastStatus() const { return last_status_; }

  private:
    void Install();
    void Uninstall();
    void Run(Request request);

    DialogTarget target_;
    DialogMessageBox message_box_;
    CommandRunner run_;
    QLineEdit* name_ = nullptr;
    QRadioButton* automatic_ = nullptr;
    QRadioButton* manual_ = nullptr;
    int last_status_ = 0;
};

}  // namespace hxr::setup
