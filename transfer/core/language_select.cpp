/*
 * Picks the language of a program's texts and finds the catalogue file that carries it. A locale
 * id becomes a language, the language gives the file suffix, and the folders are searched in order
 * for the first matching file, which is opened as a probe before it is accepted. LoadLanguage runs
 * this whole path and then passes the accepted file to the caller's loader. Each failure ends in
 * the built-in Japanese with a problem text, so start-up goes on without a catalogue.
 */
#include "transfer/core/language_select.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>
#include <cstdio>
#include <optional>

#include "linkengine/session/language.h"
#include "platform/proc_paths.h"

namespace hxr::transfer {

// An id that gives neither the Japanese nor the Chinese offset falls to English, so there is no
// "unknown language" result.
AppLanguage LanguageForLcid(uint32_t lcid) {
    // The engine's offsets follow the same rule; one table for both keeps them in step.
    switch (hxr::LanguageOffsetFor(lcid)) {
        case hxr::kOffsetJapanese:
            return AppLanguage::kJapanese;
        case hxr::kOffsetChinese:
            return AppLanguage::kChinese;
        default:
            return AppLanguage::kEnglish;
    }
}

AppLanguage WantedLanguage() {
    const std::optional<uint32_t> lcid = hxr::RegistryLcid();
    // A stored id wins even when it names none of the three languages: it then means English, and
    // the locale is not consulted.
    return LanguageForLcid(lcid ? *lcid : hxr::LocaleLcid());
}

QString LanguageSuffix(AppLanguage language) {
    switch (language) {
        case AppLanguage::kChinese:
            return QStringLiteral("Zh");
        case AppLanguage::kEnglish:
            return QStringLiteral("En");
        case AppLanguage::kJapanese:
        default:
            return QStringLiteral("Ja");
    }
}

QStringList CatalogueFolders() {
    QStringList folders;
    const QString program = QString::fromStdString(plat::proc::SelfExeDir());
    // Without a known program folder both paths built from it are skipped; "/../share" on an empty
    // string would point at the file system's root.
    if (!program.isEmpty()) {
        folders << program;
        folders << QDir::cleanPath(program + QStringLiteral("/../share/hxr/translations"));
    }
#ifdef HXR_TRANSLATIONS_DIR
    folders << QDir::cleanPath(QStringLiteral(HXR_TRANSLATIONS_DIR));
#endif
    // The installed folder can equal the one derived from the program's path. The first occurrence
    // stays, so the search order holds and a problem text names each folder once.
    folders.removeDuplicates();
    return folders;
}

LanguageChoice ChooseCatalogue(const QString& base, AppLanguage wanted,
                               const QStringList& folders) {
    LanguageChoice choice;
    choice.wanted = wanted;
    // The defaults of LanguageChoice already describe the built-in Japanese: no catalogue and no
    // problem.
    if (wanted == AppLanguage::kJapanese) return choice;

    const QString name = base + LanguageSuffix(wanted) + QStringLiteral(".qm");
    QString found;
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile()) {
            found = file.filePath();
            break;
        }
    }
    if (found.isEmpty()) {
        choice.problem = QStringLiteral("%1 not found in %2; using the built-in Japanese texts")
                             .arg(name, folders.join(QStringLiteral(", ")));
        return choice;
    }
    // The first file found is the catalogue: a damaged one is not skipped for another copy.
    QTranslator probe;
    // A file can load and still belong to something else, so the title is looked up too. The texts
    // are keyed by number, here the string "57344" with no context.
    if (!probe.load(found) ||
        probe.translate(nullptr, QByteArray::number(kTitleText).constData()).isEmpty()) {
        choice.problem =
            QStringLiteral("%1 is damaged; using the built-in Japanese texts").arg(found);
        return choice;
    }
    choice.used = wanted;
    choice.catalogue = found;
    return choice;
}

LanguageChoice LoadLanguage(const QString& base, const QStringList& folders,
                            const CatalogueLoader& load) {
    LanguageChoice choice = ChooseCatalogue(base, WantedLanguage(), folders);
    // The probe above is a separate translator, so the real loading can still fail. The choice
    // then goes back to Japanese, and the empty catalogue path tells the caller that nothing was
    // installed.
    if (!choice.catalogue.isEmpty() && !load(choice.catalogue)) {
        choice.problem = QStringLiteral("%1 cannot be loaded; using the built-in Japanese texts")
                             .arg(choice.catalogue);
        choice.used = AppLanguage::kJapanese;
        choice.catalogue.clear();
    }
    if (!choice.problem.isEmpty()) {
        const QByteArray line = (base + QStringLiteral(": ") + choice.problem).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
    }
    return choice;
}

}  // namespace hxr::transfer
