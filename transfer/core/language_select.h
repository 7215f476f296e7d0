// The language of a program's texts and the catalogue that carries it.
//
// The locale id "LCID" in the registry store (a 32-bit value only) chooses: 1041 Japanese, 2052 or
// 4100 Chinese, any other English. Without one, the user's locale chooses, mapped exactly as the
// link engine maps it, so the library's progress window always speaks the language of the
// screens. Japanese is built into each program; Chinese and English are "<base>Zh.qm" and
// "<base>En.qm", looked for beside the program first, then in the installed translations folder.
// A catalogue that is missing or cannot be read leaves the built-in Japanese in use. The base
// name makes the loader serve every program of the product ("HxrTransfer", "HxrServiceSetup").
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace hxr::transfer {

enum class AppLanguage { kJapanese, kChinese, kEnglish };

// The program's title; every catalogue carries it, so a catalogue without it counts as damaged.
inline constexpr int kTitleText = 57344;

AppLanguage LanguageForLcid(uint32_t lcid);
// The language this machine asks for: the store's LCID, else the locale.
AppLanguage WantedLanguage();
// "Ja", "Zh" or "En", as in the catalogue file names.
QString LanguageSuffix(AppLanguage language);

// The folders searched for catalogues, in order: the program's own folder,
// "<program folder>/../share/hxr/translations" and the folder the build installs them to.
QStringList CatalogueFolders();

struct LanguageChoice {
    AppLanguage wanted = AppLanguage::kJapanese;
    // `wanted`, or Japanese when its catalogue is missing or damaged.
    AppLanguage used = AppLanguage::kJapanese;
    // The catalogue file in use; empty for the built-in Japanese.
    QString catalogue;
    // Why the wanted catalogue is not in use, one line; empty when nothing went wrong.
    QString problem;
};

// The catalogue of `wanted` for program `base`: the first "<folder>/<base><suffix>.qm" that
// exists; it must load and carry the title text. Reads nothing for Japanese.
LanguageChoice ChooseCatalogue(const QString& base, AppLanguage wanted, const QStringList& folders);

// Installs a catalogue file in the program's texts; false when it cannot.
using CatalogueLoader = std::function<bool(const QString& qm_path)>;

// Chooses the machine's language for program `base`, hands the catalogue to `load` and writes a
// problem as one line on standard error.
LanguageChoice LoadLanguage(const QString& base, const QStringList& folders,
                            const CatalogueLoader& load);

// The transfer application's start-up step: LoadLanguage("HxrTransfer", CatalogueFolders()) into
// the texts of texts.h. Japanese drops a catalogue loaded before.
LanguageChoice LoadTransferLanguage();

}  // namespace hxr::transfer
