#include "transfer/core/texts.h"

#include <QByteArray>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <mutex>

// A static library's resources are registered by name.
static void InitJapaneseResource() {
    Q_INIT_RESOURCE(hxrtransfer_ja);
}

namespace hxr::transfer {
namespace {

struct Catalogues {
    QTranslator builtin;
    std::unique_ptr<QTranslator> loaded;
};

Catalogues& Get() {
    static Catalogues* catalogues = [] {
        InitJapaneseResource();
        auto* c = new Catalogues;  // lives as long as the process: texts are asked at exit too
        (void)c->builtin.load(QStringLiteral(":/i18n/hxrtransfer_ja.qm"));
        return c;
    }();
    return *catalogues;
}

}  // namespace

QString CatalogueText(const char* id) {
    Catalogues& c = Get();
    if (c.loaded) {
        QString t = c.loaded->translate(nullptr, id);
        if (!t.isEmpty()) return t;
    }
    return c.builtin.translate(nullptr, id);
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
    auto t = std::make_unique<QTranslator>();
    if (!t->load(qm_path)) return false;
    Get().loaded = std::move(t);
    return true;
}

void UnloadCatalogue() {
    Get().loaded.reset();
}

}  // namespace hxr::transfer
