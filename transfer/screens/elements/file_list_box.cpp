#include "transfer/screens/elements/file_list_box.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "transfer/screens/elements/element_messages.h"

namespace hxr::transfer {

int FileListKeyMessage(int key, int anchor, int selected_count) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return anchor >= 0 ? kMsgItemEnter : 0;
        case Qt::Key_Delete:
            return anchor >= 0 ? kMsgItemDelete : 0;
        case Qt::Key_F2:
            return selected_count == 1 ? kMsgItemRename : 0;
        case Qt::Key_Backspace:
            return kMsgFolderUp;
        default:
            return 0;
    }
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list runs its own text drag; the view's item drag stays off.
    setDragEnabled(false);
    drag_runner_ = [](QDrag& drag, Qt::DropActions actions) {
        return drag.exec(actions, Qt::CopyAction);
    };
}

int FileListBox::Anchor() const {
    if (selectedItems().isEmpty()) return -1;
    const int current = currentRow();
    if (current >= 0) return current;
    return row(selectedItems().front());
}

void FileListBox::Post(int message) {
    QMetaObject::invokeMethod(
        this, [this, message] { emit Notice(message, this); }, Qt::QueuedConnection);
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_F2:
        case Qt::Key_Backspace:
            // These keys are the screen's, never the list's.
            if (int message =
                    FileListKeyMessage(event->key(), Anchor(), int(selectedItems().size()))) {
                Post(message);
            }
            event->accept();
            return;
        default:
            QListWidget::keyPressEvent(event);
    }
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        anchor_at_press_ = Anchor();
        drag_armed_ = true;
        press_pos_ = event->position().toPoint();
    }
    QListWidget::mousePressEvent(event);
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
    if (drag_armed_ && text_drag_ && (event->buttons() & Qt::LeftButton) && Anchor() >= 0 &&
        (event->position().toPoint() - press_pos_).manhattanLength() >=
            QApplication::startDragDistance()) {
        drag_armed_ = false;
        RunTextDrag();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const bool was_armed = drag_armed_;
    drag_armed_ = false;
    // A click on the item that was already selected asks for a rename.
    if (was_armed && anchor_at_press_ >= 0 && Anchor() == anchor_at_press_ &&
        itemAt(event->position().toPoint()) == item(anchor_at_press_)) {
        Post(kMsgItemRename);
    }
}

void FileListBox::RunTextDrag() {
    const QListWidgetItem* anchored = item(Anchor());
    if (!anchored) return;
    auto mime = std::make_unique<QMimeData>();
    mime->setText(anchored->text());
    emit Notice(kMsgDragStart, this);
    {
        QDrag drag(this);
        drag.setMimeData(mime.release());    // the drag owns it, whether or not it was dropped
        drag_runner_(drag, Qt::CopyAction);  // the name is copied, never moved away
    }
    emit Notice(kMsgDragEnd, this);
}

int FileListBox::AddFiles(const QString& pattern) {
    const QFileInfo info(pattern);
    QString wildcard = info.fileName();
    if (wildcard.isEmpty() || wildcard == QStringLiteral("*.*")) wildcard = QStringLiteral("*");
    const QDir dir(info.path());
    const QStringList names = dir.entryList({wildcard}, QDir::Files | QDir::NoDotAndDotDot,
                                            QDir::Name | QDir::IgnoreCase);
    addItems(names);
    return int(names.size());
}

}  // namespace hxr::transfer
