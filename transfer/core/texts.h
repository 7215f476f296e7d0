// The application's texts, by number. The Japanese catalogue is built in; a Chinese or English
// catalogue, when one is loaded, is asked first.
#pragma once

#include <QString>
#include <QStringList>

namespace hxr::transfer {

// The text of that number, or "#<number>" when no catalogue has it.
QString Text(int number);

// The text of a string id ("D192.1151"), or "#<id>" when no catalogue has it.
QString TextId(const char* id);

// The catalogues' text of an id, empty when none has it.
QString CatalogueText(const char* id);

// Fills a text's markers: "%s" and "%d" take the arguments in order, "%1" … "%9" the argument of
// that position; "%%" is a percent sign. Any other marker stays as it is.
QString TextF(int number, const QStringList& args);

// Loads a translated catalogue (.qm) to be asked before the built-in one; false when unreadable.
// Not thread-safe against Text(): call at start-up.
bool LoadCatalogue(const QString& qm_path);

// Drops a loaded catalogue, so the built-in Japanese texts answer again. Same rule as above.
void UnloadCatalogue();

}  // namespace hxr::transfer
