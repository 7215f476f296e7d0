/*
 * Gives controls their identity and looks up their catalogue texts by number. Numbers become
 * strings in both cases: the object name for a control, a "D<dialog>.<control>" key for a text.
 */
#include "transfer/screens/elements/control_id.h"

#include <QWidget>

#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace {
constexpr int kApplicationTitleText = 57344;
}

void SetControlId(QWidget* control, int id, const QString& accessible_name) {
    control->setObjectName(QString::number(id));
    // An empty name leaves any accessible name set earlier in place.
    if (!accessible_name.isEmpty()) control->setAccessibleName(accessible_name);
}

QString DialogText(int dialog, int control) {
    return TextId(QStringLiteral("D%1.%2").arg(dialog).arg(control).toUtf8().constData());
}

QString ApplicationTitle() {
    return Text(kApplicationTitleText);
}

}  // namespace hxr::transfer
