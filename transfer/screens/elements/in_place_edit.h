// The rename box laid over a list item: Enter and Escape are consumed and become notices to the
// screen (1103 take the name, 1106 give up).
#pragma once

#include <QLineEdit>

class QListWidget;

namespace hxr::transfer {

class InPlaceEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit InPlaceEdit(QWidget* parent = nullptr);

    // Lays the box over item `row` of `list` with the item's text selected, and focuses it.
    bool OpenOver(QListWidget& list, int row);

  signals:
    // Posted: arrives through the event loop.
    void Notice(int message, hxr::transfer::InPlaceEdit* edit);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace hxr::transfer
