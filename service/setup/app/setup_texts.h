// The installer's texts, by number (message boxes, titles) or by string id (its dialog's
// controls, "D102.<control>"). Japanese is built in; a Chinese or English catalogue, once loaded,
// is asked first.
#pragma once

#include <QString>
#include <QStringList>

#include "transfer/core/language_select.h"

namespace hxr::setup {

enum SetupTextNumber : int {
    kTextTitle = 57344,
    kTextDisplayName = 57345,
    kTextDescription = 57346,
    kTextServiceProgram = 57347,
    kTextDefaultName = 57348,
    kMessageInstallFailed = 1,
    kMessageInstalled = 2,
    kMessageUninstallFailed = 3,
    kMessageUninstalled = 4,
    kMessageAboutToUninstall = 5,
    kTextNeedsRoot = 63200,
    kTextBadName = 63201,
    kTextNoProgram = 63202,
    kTextUsage = 63203,
};

// The text, or "#<number>" when no catalogue has it.
QString SetupText(int number);
QString SetupTextId(const char* id);

// Chooses the machine's language for the installer among `folders` and loads its catalogue
// (Japanese drops one loaded before).
hxr::transfer::LanguageChoice LoadSetupLanguage(const QStringList& folders);

}  // namespace hxr::setup
