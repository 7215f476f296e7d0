#include "service/setup/app/setup_texts.h"

#include <QByteArray>

#include "transfer/core/text_catalogue.h"

static void InitSetupResources() {
    Q_INIT_RESOURCE(hxrservicesetup_ja);
    Q_INIT_RESOURCE(hxrservicesetup_icon);
}

namespace hxr::setup {
namespace {

using hxr::transfer::TextCatalogue;

TextCatalogue& Get() {
    // Lives as long as the process: texts are asked at exit too.
    static TextCatalogue* catalogue = [] {
        InitSetupResources();
        return new TextCatalogue(QStringLiteral(":/i18n/hxrservicesetup_ja.qm"));
    }();
    return *catalogue;
}

QString Lookup(const char* id) {
    return Get().Lookup(id);
}

}  // namespace

QString SetupTextId(const char* id) {
    QString t = Lookup(id);
    return t.isEmpty() ? QStringLiteral("#") + QString::fromUtf8(id) : t;
}

QString SetupText(int number) {
    return SetupTextId(QByteArray::number(number).constData());
}

hxr::transfer::LanguageChoice LoadSetupLanguage(const QStringList& folders) {
    Get();
    hxr::transfer::LanguageChoice choice =
        hxr::transfer::LoadLanguage(QStringLiteral("HxrServiceSetup"), folders,
                                    [](const QString& qm) { return Get().Load(qm); });
    if (choice.catalogue.isEmpty()) Get().Unload();
    return choice;
}

}  // namespace hxr::setup
