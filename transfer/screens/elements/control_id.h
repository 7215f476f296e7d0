// Every control is found by its control id (its object name) and read by screen readers under
// its caption or its label's text.
#pragma once

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace hxr::transfer {

void SetControlId(QWidget* control, int id, const QString& accessible_name = {});

// The caption of control `control` of dialog `dialog`: catalogue text "D<dialog>.<control>".
QString DialogText(int dialog, int control);

// A control of kind T on `parent` with its id, at `at`.
template <typename T>
T* MakeControl(QWidget* parent, int id, QRect at, const QString& accessible_name = {}) {
    auto* control = new T(parent);
    SetControlId(control, id, accessible_name);
    control->setGeometry(at);
    return control;
}

// Check boxes and radio buttons take clicks on their mark and words only: fit them to these.
inline void FitToText(QAbstractButton* button) {
    button->resize(std::min(button->width(), button->sizeHint().width()), button->height());
}

// The caption of dialogs and message boxes: the application title of the catalogue.
QString ApplicationTitle();

}  // namespace hxr::transfer
