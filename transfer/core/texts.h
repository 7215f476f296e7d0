// The application's texts, by number. The Japanese catalogue is built in; a Chinese or English
// catalogue, when one is loaded, is asked first.
#pragma once

#include <QString>

namespace hxr::transfer {

// The text of that number, or "#<number>" when no catalogue has it.
QString Text(int number);

// The text of a string id ("D192.1151"), or "#<id>" when no catalogue has it.
QString TextId(const char* id);

// The catalogues' text of an id, empty when none has it.
QString CatalogueText(const char* id);

// printf-style texts of the tables ("%s", "%d") filled in order; positional ones use QString::arg.
QString TextF(int number, const QStringList& args);

// Loads a translated catalogue (.qm) to be asked before the built-in one; false when unreadable.
// Not thread-safe against Text(): call at start-up.
bool LoadCatalogue(const QString& qm_path);

// Drops a loaded catalogue, so the built-in Japanese texts answer again. Same rule as above.
void UnloadCatalogue();

}  // namespace hxr::transfer
