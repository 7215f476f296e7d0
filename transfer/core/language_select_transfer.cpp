// The transfer application's language step; the rest of the loader serves any program.
#include "transfer/core/language_select.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

LanguageChoice LoadTransferLanguage() {
    LanguageChoice choice = LoadLanguage(QStringLiteral("HxrTransfer"), CatalogueFolders(),
                                         [](const QString& qm) { return LoadCatalogue(qm); });
    if (choice.catalogue.isEmpty()) UnloadCatalogue();
    return choice;
}

}  // namespace hxr::transfer
