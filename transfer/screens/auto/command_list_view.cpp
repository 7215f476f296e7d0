#include "transfer/screens/auto/command_list_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPen>
#include <QSignalBlocker>

#include "transfer/screens/elements/control_id.h"

namespace hxr::transfer {

QString CutToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        // Never split a surrogate pair.
        if (text.at(keep).isLowSurrogate()) continue;
        const QString cut = text.left(keep) + dots;
        if (metrics.horizontalAdvance(cut) <= width) return cut;
    }
    return metrics.horizontalAdvance(dots) <= width ? dots : QString();
}

CommandListView::CommandListView(QWidget* parent) : QTreeWidget(parent) {
    SetControlId(this, kControlId);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setColumnCount(int(std::size(kColumnWidths)));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column) {
        setColumnWidth(column, kColumnWidths[column]);
    }
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> items = selectedItems();
        emit rowSelected(items.isEmpty() ? -1 : indexOfTopLevelItem(items.front()));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        emit rowDoubleClicked(indexOfTopLevelItem(item));
    });
}

void CommandListView::SetRows(const std::vector<QStringList>& rows, int selected) {
    // Items are kept and only their texts replaced, so a click in progress keeps its row.
    const QSignalBlocker quiet(this);
    while (topLevelItemCount() > int(rows.size())) delete takeTopLevelItem(topLevelItemCount() - 1);
    for (int row = 0; row < int(rows.size()); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        if (!item) {
            item = new QTreeWidgetItem(rows[size_t(row)]);
            // Room for the descenders (underscores) below the text.
            item->setSizeHint(0, QSize(0, fontMetrics().height() + 4));
            addTopLevelItem(item);
            continue;
        }
        for (int column = 0; column < rows[size_t(row)].size(); ++column) {
            if (item->text(column) != rows[size_t(row)][column]) {
                item->setText(column, rows[size_t(row)][column]);
            }
        }
    }
    QTreeWidgetItem* chosen = selected >= 0 ? topLevelItem(selected) : nullptr;
    if (chosen) {
        if (!chosen->isSelected() || currentItem() != chosen) setCurrentItem(chosen);
        scrollToItem(chosen);
    } else {
        clearSelection();
    }
    viewport()->update();
}

QString CommandListView::ShownText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return {};
    return CutToWidth(item->text(column), fontMetrics(), columnWidth(column) - 2 * kCellMargin);
}

void CommandListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const bool selected = selectionModel()->isSelected(index);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    const QRect row = option.rect;
    painter->save();
    painter->fillRect(row, palette().brush(group, selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(font());
    for (int column = 0; column < columnCount(); ++column) {
        const int x = header()->sectionViewportPosition(column);
        const QRect cell(x + kCellMargin, row.top(), columnWidth(column) - 2 * kCellMargin,
                         row.height());
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          ShownText(index.row(), column));
    }
    if (hasFocus() && currentIndex().row() == index.row()) {
        // A dotted frame in the text colour, as owner-drawn lists mark the focus row.
        painter->setPen(QPen(painter->pen().color(), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

}  // namespace hxr::transfer
