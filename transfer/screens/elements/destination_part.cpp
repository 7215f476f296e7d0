#include "transfer/screens/elements/destination_part.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/folder_browser.h"
#include "transfer/screens/model/destination_part_model.h"

namespace hxr::transfer {
namespace {

QString MenuText(int command) {
    return TextId(
        QStringLiteral("M%1.%2").arg(DestinationPart::kMenuId).arg(command).toUtf8().constData());
}

// Places relative to the part's origin.
constexpr QRect kListCaptionAt{0, 0, 330, 18};
constexpr QRect kListAt{0, 20, 340, 180};
constexpr int kFolderX = 360;
constexpr int kFolderWidth = 300;
constexpr int kBrowseX = 668;
constexpr int kBoxWidth = 395;

}  // namespace

DestinationPart::DestinationPart(CDestinationPartModel& model, QWidget* owner, int dialog,
                                 QPoint origin, bool send_subfolder)
    : QObject(owner), model_(model), owner_(owner), dialog_(dialog) {
    BuildList(origin);
    BuildFolders(origin, send_subfolder);
    model_.SetFolderBrowser([this](const QString& current) -> std::optional<QString> {
        const FolderChoice choice = BrowseForFolder(owner_, current);
        if (choice.result != kFolderChosen) return std::nullopt;
        return choice.path;
    });
}

QString DestinationPart::ControlText(int control) const {
    return DialogText(dialog_, control);
}

void DestinationPart::BuildList(QPoint origin) {
    const QString caption = ControlText(kListCaption);
    MakeControl<QLabel>(owner_, kListCaption, kListCaptionAt.translated(origin), caption)
        ->setText(caption);
    list_ = MakeControl<QTreeWidget>(owner_, kList, kListAt.translated(origin), caption);
    list_->setColumnCount(2);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setColumnWidth(0, kNameColumnWidth);
    list_->header()->setStretchLastSection(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        model_.ToggleRow(list_->indexOfTopLevelItem(item));
    });
    connect(list_, &QTreeWidget::customContextMenuRequested, this,
            [this](QPoint at) { OpenListMenu(list_->viewport()->mapToGlobal(at)); });
    // The list shows only check marks: a selection never stays.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        QMetaObject::invokeMethod(list_, &QTreeWidget::clearSelection, Qt::QueuedConnection);
    });

    tooltip_ = new CursorToolTip(owner_);
    tooltip_->SetDelay(CursorToolTip::kAutoPop, kToolTipPopMs);
    tooltip_->AddTool(list_->viewport(), [this] {
        return ToolTipTextAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
    });
    list_->viewport()->installEventFilter(this);
}

void DestinationPart::BuildFolders(QPoint origin, bool send_subfolder) {
    const auto at = [origin](int x, int y, int w, int h) {
        return QRect(x, y, w, h).translated(origin);
    };
    const auto label = [this](int id, QRect place) {
        const QString text = ControlText(id);
        MakeControl<QLabel>(owner_, id, place, text)->setText(text);
        return text;
    };
    const auto browse = [this](int id, QRect place, CDestinationPartModel::Folder which) {
        const QString text = ControlText(id);
        auto* b = MakeControl<QPushButton>(owner_, id, place, text);
        b->setText(text);
        connect(b, &QPushButton::clicked, this, [this, which] { model_.OnBrowse(which); });
    };
    const auto box = [this](int id, QRect place, CDestinationPartModel::Folder which) {
        auto* b = MakeControl<QCheckBox>(owner_, id, place);
        b->setText(ControlText(id));
        FitToText(b);
        connect(b, &QCheckBox::clicked, this, [this, which](bool on) {
            if (which == CDestinationPartModel::kReceiveFolder) {
                model_.SetExistSubRecvDir(on);
            } else {
                model_.SetExistSubSendDir(on);
            }
        });
        return b;
    };

    recv_edit_ = MakeControl<QLineEdit>(owner_, kRecvEdit, at(kFolderX, 20, kFolderWidth, 24),
                                        label(kRecvCaption, at(kFolderX, 0, kFolderWidth, 18)));
    browse(kRecvBrowse, at(kBrowseX, 19, 87, 26), CDestinationPartModel::kReceiveFolder);
    connect(recv_edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetRecvDir(text); });
    recv_subfolder_ = box(kRecvSubfolderBox, at(kFolderX, 50, kBoxWidth, 22),
                          CDestinationPartModel::kReceiveFolder);

    auto* group_caption = new ColorLabel(owner_);
    const QString group_text = ControlText(kSameFileCaption);
    SetControlId(group_caption, kSameFileCaption, group_text);
    group_caption->setText(group_text);
    group_caption->SetFrame(ColorLabel::kBottomLine);
    group_caption->setGeometry(at(kFolderX, 78, kBoxWidth, 20));
    auto* radios = new QButtonGroup(this);
    constexpr int kRadioIds[] = {kAppendRadio, kRenameRadio, kOverwriteRadio};
    int radio_x = kFolderX;
    for (int policy = 0; policy < 3; ++policy) {
        const QString text = ControlText(kRadioIds[policy]);
        auto* r = MakeControl<QRadioButton>(owner_, kRadioIds[policy],
                                            at(radio_x, 102, kBoxWidth, 22), text);
        r->setText(text);
        FitToText(r);
        radio_x += r->width() + 18;
        radios->addButton(r, policy);
        same_file_[static_cast<size_t>(policy)] = r;
        connect(r, &QRadioButton::clicked, this,
                [this, policy] { model_.SetSameFilePolicy(policy); });
    }

    send_edit_ = MakeControl<QLineEdit>(owner_, kSendEdit, at(kFolderX, 154, kFolderWidth, 24),
                                        label(kSendCaption, at(kFolderX, 134, kFolderWidth, 18)));
    browse(kSendBrowse, at(kBrowseX, 153, 87, 26), CDestinationPartModel::kSendFolder);
    connect(send_edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetSendDir(text); });
    if (send_subfolder) {
        send_subfolder_ = box(kSendSubfolderBox, at(kFolderX, 184, kBoxWidth, 22),
                              CDestinationPartModel::kSendFolder);
    }
}

void DestinationPart::RefreshRows() {
    const auto& rows = model_.rows();
    if (list_->topLevelItemCount() != static_cast<int>(rows.size())) {
        list_->clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* item = new QTreeWidgetItem(list_);
            // Checked by the model only: a click toggles through it.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const DestinationRow& row = rows[static_cast<size_t>(i)];
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setText(0, row.name());
        item->setText(1, DestinationTypeText(row.type()));
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    list_->clearSelection();
}

void DestinationPart::Refresh() {
    const DestinationFields& f = model_.fields();
    {
        const QSignalBlocker b1(recv_edit_), b2(send_edit_);
        if (recv_edit_->text() != f.recv_dir) recv_edit_->setText(f.recv_dir);
        if (send_edit_->text() != f.send_dir) send_edit_->setText(f.send_dir);
    }
    recv_subfolder_->setChecked(f.exist_sub_recv_dir);
    if (send_subfolder_ != nullptr) send_subfolder_->setChecked(f.exist_sub_send_dir);
    same_file_[static_cast<size_t>(f.same_file_policy)]->setChecked(true);
    RefreshRows();
}

QMenu* DestinationPart::MakeListMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::number(kMenuId));
    auto add = [this, menu](int command) {
        QAction* action = menu->addAction(MenuText(command));
        action->setObjectName(QString::number(command));
        connect(
            action, &QAction::triggered, this, [this, command] { model_.OnMenuCommand(command); },
            Qt::QueuedConnection);
    };
    add(CDestinationPartModel::kCmdCheckAll);
    add(CDestinationPartModel::kCmdUncheckAll);
    menu->addSeparator();
    add(CDestinationPartModel::kCmdAddUnit);
    return menu;
}

void DestinationPart::OpenListMenu(QPoint at) {
    QMenu* menu = MakeListMenu(owner_);
    model_.MenuOpened();
    menu->exec(at);
    model_.MenuClosed();
    menu->deleteLater();
}

QString DestinationPart::ToolTipTextAt(QPoint pos) const {
    QTreeWidgetItem* item = list_->itemAt(pos);
    if (item == nullptr) return {};
    const QString name = item->text(0);
    const QRect cell = list_->visualItemRect(item);
    // The name's room in column 0: the column less the check mark and the margins.
    const int room = list_->columnWidth(0) - (cell.height() + 8);
    if (list_->fontMetrics().horizontalAdvance(name) < room) return {};
    tooltip_->SetShowPosition(list_->viewport()->mapToGlobal(cell.topLeft()));
    return name;
}

bool DestinationPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = list_->itemAt(move->position().toPoint());
        const int row = item ? list_->indexOfTopLevelItem(item) : -1;
        if (row != tip_row_) {
            tip_row_ = row;
            if (tooltip_->IsShown()) tooltip_->Update();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace hxr::transfer
