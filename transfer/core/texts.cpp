#include "transfer/core/texts.h"

#include <QByteArray>
#include <QStringList>

#include "transfer/core/text_catalogue.h"

// A static library's resources are registered by name.
static void InitJapaneseResource() {
    Q_INIT_RESOURCE(hxrtransfer_ja);
}

namespace hxr::transfer {
namespace {

TextCatalogue& Get() {
    // Lives as long as the process: texts are asked at exit too.
    static TextCatalogue* catalogue = [] {
        InitJapaneseResource();
        return new TextCatalogue(QStringLiteral(":/i18n/hxrtransfer_ja.qm"));
    }();
    return *catalogue;
}

}  // namespace

QString CatalogueText(const char* id) {
    return Get().Lookup(id);
}

QString Text(int number) {
    QString t = CatalogueText(QByteArray::number(number).constData());
    if (!t.isEmpty()) return t;
    return QStringLiteral("#%1").arg(number);
}

QString TextF(int number, const QStringList& args) {
    const QString format = Text(number);
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;  // the argument the next "%s" or "%d" takes
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == u'%' && i + 1 < format.size()) {
            const QChar spec = format[i + 1];
            if (spec == u's' || spec == u'd') {
                if (next < args.size()) out += args[next];
                ++next;
                ++i;
                continue;
            }
            if (spec >= u'1' && spec <= u'9') {  // positional, as "%1を%2に送信しました"
                const qsizetype index = spec.unicode() - u'1';
                if (index < args.size()) out += args[index];
                ++i;
                continue;
            }
            if (spec == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

bool LoadCatalogue(const QString& qm_path) {
    return Get().Load(qm_path);
}

void UnloadCatalogue() {
    Get().Unload();
}

}  // namespace hxr::transfer
