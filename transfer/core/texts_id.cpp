#include "transfer/core/texts.h"

namespace hxr::transfer {

QString TextId(const char* id) {
    QString t = CatalogueText(id);
    if (!t.isEmpty()) return t;
    return QStringLiteral("#") + QString::fromUtf8(id);
}

}  // namespace hxr::transfer
