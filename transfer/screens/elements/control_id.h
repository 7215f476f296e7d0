// Every control is found by its control id (its object name) and read by screen readers under
// its caption or its label's text.
#pragma once

#include <QString>

class QWidget;

namespace hxr::transfer {

void SetControlId(QWidget* control, int id, const QString& accessible_name = {});

// The caption of dialogs and message boxes: the application title of the catalogue.
QString ApplicationTitle();

}  // namespace hxr::transfer
