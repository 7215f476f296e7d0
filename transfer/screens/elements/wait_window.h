// A small window saying what long step is running; its owner creates it and destroys it.
#pragma once

#include <QDialog>
#include <memory>

class QLabel;

namespace hxr::transfer {

class WaitWindow : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 142;
    static constexpr int kTextId = 1130;

    // Shows the window at once (painted before the caller's step begins).
    static std::unique_ptr<WaitWindow> Open(QWidget* owner, const QString& text);

    explicit WaitWindow(QWidget* owner, const QString& text);

    void SetText(const QString& text);
    QString WaitText() const;

    // Only the owner ends it: Escape does nothing.
    void reject() override {}

  private:
    QLabel* text_;
};

}  // namespace hxr::transfer
