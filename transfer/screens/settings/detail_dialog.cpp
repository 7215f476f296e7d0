/*
 * Builds the detail settings window over a model that holds the option values. The constructor
 * makes one check box per option from the model's placement table, fills it once, and from then on
 * passes each click back under the option's index. Save calls the model and then closes the
 * window, while Cancel closes it without a call. Since the boxes are read from the model only
 * during construction, a later change in the model does not show in an open window.
 */
#include "transfer/screens/settings/detail_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"

namespace hxr::transfer {
namespace {

QString ControlText(int control) {
    return DialogText(CDetailDialogModel::kDialogId, control);
}

// The layout made here installs itself on the group. The constructor depends on that, because it
// adds the boxes through group->layout().
QGroupBox* Group(QWidget* parent, int id) {
    auto* group = new QGroupBox(ControlText(id), parent);
    SetControlId(group, id, group->title());
    new QVBoxLayout(group);
    return group;
}

}  // namespace

CDetailDialog::CDetailDialog(CDetailDialogModel& model, QWidget* owner)
    : QDialog(owner), model_(model) {
    const QString caption =
        TextId(QStringLiteral("D%1").arg(CDetailDialogModel::kDialogId).toUtf8().constData());
    SetUpDialogWindow(*this, CDetailDialogModel::kDialogId, caption);

    QGroupBox* general = Group(this, CDetailDialogModel::kGeneralGroup);
    QGroupBox* listening = Group(this, CDetailDialogModel::kListeningGroup);
    for (int option = 0; option < CDetailDialogModel::kOptionCount; ++option) {
        // One index serves kPlaces, boxes_ and the model's Value and Click, so the table must stay
        // in option order.
        const CDetailDialogModel::Place& place =
            CDetailDialogModel::kPlaces[static_cast<size_t>(option)];
        const QString text = option == CDetailDialogModel::kConfirmDelete
                                 ? Text(CDetailDialogModel::kConfirmDeleteText)
                                 : ControlText(place.control);
        QGroupBox* group = place.group == CDetailDialogModel::kGeneralGroup ? general : listening;
        auto* box = new QCheckBox(text, group);
        SetControlId(box, place.control, text);
        box->setChecked(model_.Value(option));
        group->layout()->addWidget(box);
        // clicked comes from the user only, not from setChecked, so the initial fill never reaches
        // Click. The option is captured by value because the loop variable moves on.
        connect(box, &QCheckBox::clicked, this,
                [this, option](bool on) { model_.Click(option, on); });
        boxes_[static_cast<size_t>(option)] = box;
    }

    auto* save = new QPushButton(ControlText(CDetailDialogModel::kSaveButton), this);
    SetControlId(save, CDetailDialogModel::kSaveButton, save->text());
    // Drawn as the default button, yet Enter presses nothing (see keyPressEvent).
    save->setDefault(true);
    save->setAutoDefault(false);
    auto* cancel = new QPushButton(ControlText(CDetailDialogModel::kCancelButton), this);
    SetControlId(cancel, CDetailDialogModel::kCancelButton, cancel->text());
    // An auto-default button would take over the default frame from Save on getting the focus.
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] {
        (void)model_.Save();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(general);
    layout->addWidget(listening);
    layout->addLayout(buttons);
}

// Other keys keep the QDialog handling, so Escape still rejects.
void CDetailDialog::keyPressEvent(QKeyEvent* event) {
    // Enter would press the default button: it does nothing here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace hxr::transfer
