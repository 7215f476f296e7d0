// The window of a dialog over the screens: found by its dialog id, with its caption, on the
// screens' background colour.
#pragma once

#include <QString>

class QDialog;

namespace hxr::transfer {

void SetUpDialogWindow(QDialog& dialog, int dialog_id, const QString& caption, bool modal = true);

}  // namespace hxr::transfer
