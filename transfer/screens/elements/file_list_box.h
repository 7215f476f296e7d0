// The file list of the manual screen: keys and clicks become notices to the screen, and an
// item's name can be dragged out as plain text (copy only).
#pragma once

#include <QListWidget>
#include <functional>

class QDrag;

namespace hxr::transfer {

// The notice a key gives, or 0 for a key the list handles itself.
int FileListKeyMessage(int key, int anchor, int selected_count);

class FileListBox : public QListWidget {
    Q_OBJECT

  public:
    // Runs a prepared drag offering `actions` and answers the action taken; tests replace the
    // system's.
    using DragRunner = std::function<Qt::DropAction(QDrag&, Qt::DropActions actions)>;

    explicit FileListBox(QWidget* parent = nullptr);

    // The anchored item: the current row while anything is selected, else -1.
    int Anchor() const;

    void SetTextDragEnabled(bool on) { text_drag_ = on; }
    bool TextDragEnabled() const { return text_drag_; }
    void SetDragRunner(DragRunner runner) { drag_runner_ = std::move(runner); }

    // Adds the names of the files (no folders, no hidden entries) that match `pattern`, a
    // folder and a wildcard ("/data/*.csv"; "*.*" is every file).
    int AddFiles(const QString& pattern);

  signals:
    // Posted notices (1103, 1104, 1105, 1110) arrive through the event loop; 1107 and 1108
    // come at once, around the drag.
    void Notice(int message, hxr::transfer::FileListBox* list);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Post(int message);
    void RunTextDrag();

    int anchor_at_press_ = -1;
    bool drag_armed_ = false;
    bool text_drag_ = false;
    QPoint press_pos_;
    DragRunner drag_runner_;
};

}  // namespace hxr::transfer
