#include "transfer/core/text_catalogue.h"

namespace hxr::transfer {

TextCatalogue::TextCatalogue(const QString& builtin_qm) {
    (void)builtin_.load(builtin_qm);
}

QString TextCatalogue::Lookup(const char* id) const {
    if (loaded_) {
        QString t = loaded_->translate(nullptr, id);
        if (!t.isEmpty()) return t;
    }
    return builtin_.translate(nullptr, id);
}

bool TextCatalogue::Load(const QString& qm_path) {
    auto t = std::make_unique<QTranslator>();
    if (!t->load(qm_path)) return false;
    loaded_ = std::move(t);
    return true;
}

}  // namespace hxr::transfer
