// A notice about a transfer error: a window of its own showing the text, left open beside the
// screens until the user closes it. Any number may be open at once; each frees itself on close.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace hxr::transfer {

class TransferErrorNotice : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 192;
    static constexpr int kTextId = 1151;

    // Opens a notice with `text` and returns it (it deletes itself when closed).
    static TransferErrorNotice* Open(QWidget* owner, const QString& text);

    QString NoticeText() const;

  private:
    TransferErrorNotice(QWidget* owner, const QString& text);

    QPlainTextEdit* text_;
};

}  // namespace hxr::transfer
