/*
 * Maps the face names the screens ask for onto installed families and builds fonts from catalogue
 * texts. InstallFontSubstitutions fills Qt's application-wide substitution table; a font that
 * ScreenFont names by its catalogue face is then resolved through that table.
 */
#include "transfer/screens/elements/screen_fonts.h"

#include <QStringList>

#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

// Order matters: Qt tries the families from first to last.
QStringList Families(ScreenLanguage language, bool fixed) {
    const QString ja = fixed ? QStringLiteral("IPAGothic") : QStringLiteral("IPAPGothic");
    const QString zh =
        fixed ? QStringLiteral("WenQuanYi Micro Hei Mono") : QStringLiteral("WenQuanYi Micro Hei");
    const QString latin =
        fixed ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans");
    switch (language) {
        case ScreenLanguage::kChinese:
            return {zh, ja, latin};
        case ScreenLanguage::kEnglish:
            // Latin texts read best in DejaVu; names of files may still need the CJK faces.
            return {latin, ja, zh};
        case ScreenLanguage::kJapanese:
        default:
            return {ja, zh, latin};
    }
}

}  // namespace

void InstallFontSubstitutions(ScreenLanguage language) {
    const struct {
        int text;
        const char* japanese_face;
        bool fixed;
    } faces[] = {{kProportionalFaceText, "ＭＳ Ｐゴシック", false},
                 {kFixedFaceText, "ＭＳ ゴシック", true}};
    for (const auto& face : faces) {
        const QStringList families = Families(language, face.fixed);
        QStringList named{QString::fromUtf8(face.japanese_face)};
        const QString catalogue_face = Text(face.text);
        // A text starting with '#' is not registered as a face; the Japanese name still is.
        if (!catalogue_face.startsWith(u'#')) named.append(catalogue_face);
        // Both names may be equal; removing before inserting makes the second pass give the same
        // list.
        for (const QString& name : named) {
            QFont::removeSubstitutions(name);  // a language chosen again replaces the order
            QFont::insertSubstitutions(name, families);
        }
    }
}

int ScreenPointSize(int size_text, int fallback) {
    bool ok = false;
    const int points = Text(size_text).trimmed().toInt(&ok, 10);
    // " 10 " gives 10, while "0", "-3" and "abc" give the fallback.
    return ok && points > 0 ? points : fallback;
}

QFont ScreenFont(int face_text, int size_text, bool bold) {
    QFont font(Text(face_text));
    font.setPointSize(ScreenPointSize(size_text));
    font.setBold(bold);
    return font;
}

}  // namespace hxr::transfer
