#include "transfer/core/trans_destination.h"

#include <cstring>

namespace hxr::transfer {

QString TransDestination::TermName() const {
    return QString::fromUtf8(ht.term_name,
                             static_cast<qsizetype>(strnlen(ht.term_name, sizeof ht.term_name)));
}

}  // namespace hxr::transfer
