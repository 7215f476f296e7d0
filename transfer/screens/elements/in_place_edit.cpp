/*
 * Lays a line edit over one list row and turns Enter and Escape into queued notices; other keys
 * edit as usual.
 */
#include "transfer/screens/elements/in_place_edit.h"

#include <QKeyEvent>
#include <QListWidget>

#include "transfer/screens/elements/element_messages.h"

namespace hxr::transfer {

InPlaceEdit::InPlaceEdit(QWidget* parent) : QLineEdit(parent) {}

bool InPlaceEdit::OpenOver(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    if (!item) return false;
    // visualItemRect is in viewport coordinates, so the viewport has to be the parent. setParent
    // also hides the box, hence the show() below.
    setParent(list.viewport());
    setGeometry(list.visualItemRect(item));
    setText(item->text());
    selectAll();
    show();
    setFocus(Qt::OtherFocusReason);
    return true;
}

void InPlaceEdit::keyPressEvent(QKeyEvent* event) {
    int message = 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            message = kMsgItemEnter;
            break;
        case Qt::Key_Escape:
            message = kMsgRenameCancel;
            break;
        default:
            QLineEdit::keyPressEvent(event);
            return;
    }
    event->accept();
    // Queued, so a receiver may delete the box without destroying it inside its own key handler.
    QMetaObject::invokeMethod(
        this, [this, message] { emit Notice(message, this); }, Qt::QueuedConnection);
}

}  // namespace hxr::transfer
