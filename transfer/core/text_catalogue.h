// A program's texts by id: the built-in catalogue (a resource) and, once loaded, a translated one
// that is asked first. Programs keep one for the whole process, since texts are asked at exit too.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace hxr::transfer {

class TextCatalogue {
  public:
    // builtin_qm: the resource path of the built-in catalogue (its resource must be registered).
    explicit TextCatalogue(const QString& builtin_qm);

    // The text of `id`, empty when neither catalogue has it.
    QString Lookup(const char* id) const;
    // Installs a translated catalogue; false (and the one before kept) when it cannot be read.
    bool Load(const QString& qm_path);
    void Unload() { loaded_.reset(); }
    bool HasTranslation() const { return loaded_ != nullptr; }

  private:
    QTranslator builtin_;
    std::unique_ptr<QTranslator> loaded_;
};

}  // namespace hxr::transfer
