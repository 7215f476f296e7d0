// The command list of the command page (1111): a report view with full-row selection whose rows
// are painted here. A selected row takes the highlight colours, the others the list's
// background; a cell's text wider than its column is cut from the end and finished with "...";
// the focused row gets a focus rectangle.
#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <vector>

class QFontMetrics;

namespace hxr::transfer {

// `text` as it fits into `width` pixels: whole when it fits, else cut from the end with "..."
// appended until it fits ("..." alone, or nothing, when even that is too wide).
QString CutToWidth(const QString& text, const QFontMetrics& metrics, int width);

class CommandListView : public QTreeWidget {
    Q_OBJECT

  public:
    static constexpr int kControlId = 1111;
    static constexpr int kColumnWidths[] = {80, 160, 160};
    // Space left and right of a cell's text.
    static constexpr int kCellMargin = 3;

    explicit CommandListView(QWidget* parent = nullptr);

    // Replaces the rows (one list of cell texts each) and selects `selected` (-1: none).
    void SetRows(const std::vector<QStringList>& rows, int selected);
    // The text cell (row, column) shows at the column's current width.
    QString ShownText(int row, int column) const;

  signals:
    // The user selected a row (-1: none) or double-clicked one.
    void rowSelected(int row);
    void rowDoubleClicked(int row);

  protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
};

}  // namespace hxr::transfer
