// Every Japanese text has a finished Chinese and English text: the same files, the same ids, the
// same markers, and no Japanese left in English. Texts added later are caught here too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <string>

namespace {

// The macros must expand to string literals, because QStringLiteral joins them with the text
// written next to them.
const QString kI18n = QStringLiteral(HXR_SOURCE_DIR "/transfer/i18n");
const QString kBin = QStringLiteral(HXR_BIN_DIR);

// One message of a .ts file. In a Japanese file the text in use is the translation; in a Chinese
// or English file the source repeats that Japanese text, which lets a test see when it has changed
// since.
struct Entry {
    QString source;
    QString translation;
    QString type;  // the translation's type attribute ("unfinished", "obsolete", ...)
};

// The result of ReadTs. Only when read is true was the whole file parsed; after an XML error
// entries may hold the messages met before it, and error tells the reason.
struct TsFile {
    bool read = false;
    QString error;
    std::map<QString, Entry> entries;
    QStringList duplicates;
};

// Walks the XML once, gathering the current message in id and entry and storing it when its end
// tag comes.
TsFile ReadTs(const QString& path) {
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot open");
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString id;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"message") {
                id = xml.attributes().value(QStringLiteral("id")).toString();
                // Starting afresh keeps a message without a source or translation from inheriting
                // the texts of the one before.
                entry = Entry{};
            } else if (xml.name() == u"source") {
                // readElementText reads on to the end tag and by default raises an error on a
                // child element, so a translation with nested elements makes the file unreadable
                // here.
                entry.source = xml.readElementText();
            } else if (xml.name() == u"translation") {
                // The attribute has to be taken first, since reading the text moves the reader
                // past the start tag.
                entry.type = xml.attributes().value(QStringLiteral("type")).toString();
                entry.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            // emplace keeps the first entry of an id and the repeat is only noted. Messages
            // without an id share the empty one, so a second of them is noted too.
            if (!ts.entries.emplace(id, entry).second) ts.duplicates << id;
        }
    }
    // atEnd is also true after an error, so this check tells a broken file from a finished one.
    if (xml.hasError()) {
        ts.error = xml.errorString();
        return ts;
    }
    ts.read = true;
    return ts;
}

// A missing folder gives an empty list and no error, so a caller has to check for that or its loop
// passes without testing anything.
QStringList TsNames(const QString& lang) {
    return QDir(kI18n + u'/' + lang).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

// printf ("%s", "%d"), positional ("%1") and date ("%Y", "%#m") markers, in order.
QStringList Markers(const QString& text) {
    // "%1: %s (%d%%)" gives "%1", "%s", "%d" and "%%". Taking "%%" as one marker keeps "%%d" from
    // being read as "%d", and a percent sign before a space is not a marker.
    static const QRegularExpression marker(QStringLiteral("%(?:%|[0-9]{1,2}|#?[A-Za-z])"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured(0);
    return found;
}

// The ranges are hiragana and katakana, the small katakana extensions and the half-width forms.
// The middle dot and the long-vowel mark lie inside them and count as kana too.
bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF65 && c <= 0xFF9F);
}

// Kana, kanji, Japanese punctuation and full-width forms.
bool IsJapanese(char32_t c) {
    return IsKana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// toUcs4 joins surrogate pairs, so the predicate sees whole code points. An empty text contains
// nothing.
template <typename Pred>
bool Contains(const QString& text, Pred pred) {
    for (char32_t c : text.toUcs4()) {
        if (pred(c)) return true;
    }
    return false;
}

std::string S(const QString& s) {
    return s.toStdString();
}

TEST(CatalogueCompleteness, JapaneseCataloguesAreReadable) {
    const QStringList names = TsNames(QStringLiteral("ja"));
    // With no Japanese files the comparisons that start from them would have nothing to go through
    // and would pass.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const TsFile ja = ReadTs(kI18n + QStringLiteral("/ja/") + name);
        EXPECT_TRUE(ja.read) << S(name) << ": " << S(ja.error);
        EXPECT_TRUE(ja.duplicates.isEmpty()) << S(name) << ": " << S(ja.duplicates.join(u' '));
    }
}

// One language is one catalogue at run time: an id in two of its files would let the one built
// last win, whichever that is.
TEST(CatalogueCompleteness, EveryIdIsDefinedInOneFileOfItsLanguage) {
    for (const QString& lang : {QStringLiteral("ja"), QStringLiteral("zh"), QStringLiteral("en")}) {
        std::map<QString, QString> owner;  // id -> the file defining it first
        for (const QString& name : TsNames(lang)) {
            // The temporary TsFile lives as long as the loop, because the range binds to a member
            // of it. Whether the file could be read is left to the other tests.
            for (const auto& [id, e] : ReadTs(kI18n + u'/' + lang + u'/' + name).entries) {
                // A failed emplace leaves the first owner in place, so the message can name both
                // files.
                const auto [it, first] = owner.emplace(id, name);
                EXPECT_TRUE(first)
                    << S(lang) << ": id " << S(id) << " in " << S(it->second) << " and " << S(name);
            }
        }
        EXPECT_FALSE(owner.empty()) << S(lang);
    }
}

// Goes from each Japanese text to its counterpart, then back from the translated ids and file
// names, so a gap on either side is found.
TEST(CatalogueCompleteness, EveryJapaneseTextIsTranslated) {
    for (const QString& lang : {QStringLiteral("zh"), QStringLiteral("en")}) {
        for (const QString& name : TsNames(QStringLiteral("ja"))) {
            const QString where = lang + u'/' + name;
            const TsFile ja = ReadTs(kI18n + QStringLiteral("/ja/") + name);
            const TsFile tr = ReadTs(kI18n + u'/' + where);
            // Stops the test here, as comparing with a half-read file would report texts as
            // missing that are not.
            ASSERT_TRUE(tr.read) << S(where) << ": " << S(tr.error);
            EXPECT_TRUE(tr.duplicates.isEmpty()) << S(where) << ": " << S(tr.duplicates.join(u' '));
            for (const auto& [id, jp] : ja.entries) {
                const auto it = tr.entries.find(id);
                if (it == tr.entries.end()) {
                    ADD_FAILURE() << S(where) << ": no text " << S(id);
                    continue;
                }
                const Entry& e = it->second;
                const QString label = where + QStringLiteral(" id ") + id;
                // A finished translation has no type attribute, so any value of it counts as not
                // done.
                EXPECT_TRUE(e.type.isEmpty()) << S(label) << " is " << S(e.type);
                EXPECT_FALSE(e.translation.isEmpty()) << S(label) << " is empty";
                // The Japanese it was made from: a changed Japanese text needs a new one.
                EXPECT_EQ(S(e.source), S(jp.translation)) << S(label) << " translates an old text";
                // The order is compared as well: "%s %d" against "%d %s" fails, since printf takes
                // its arguments by position.
                EXPECT_EQ(Markers(e.translation), Markers(jp.translation))
                    << S(label) << ": \"" << S(e.translation) << "\" vs \"" << S(jp.translation)
                    << "\"";
            }
            for (const auto& [id, e] : tr.entries) {
                EXPECT_TRUE(ja.entries.count(id))
                    << S(where) << ": id " << S(id) << " has no Japanese text";
            }
        }
        // The loop above goes by the Japanese file names and would never see an extra file of this
        // language.
        for (const QString& name : TsNames(lang)) {
            EXPECT_TRUE(QFile::exists(kI18n + QStringLiteral("/ja/") + name))
                << S(lang) << "/" << S(name) << " has no Japanese file";
        }
    }
}

TEST(CatalogueCompleteness, NoJapaneseInTranslations) {
    for (const QString& name : TsNames(QStringLiteral("en"))) {
        for (const auto& [id, e] : ReadTs(kI18n + QStringLiteral("/en/") + name).entries) {
            // The wide test covers full-width forms as well, so even a full-width colon or percent
            // sign left in an English text fails.
            EXPECT_FALSE(Contains(e.translation, IsJapanese))
                << "en/" << S(name) << " id " << S(id) << ": " << S(e.translation);
        }
    }
    // Chinese shares the ideographs, but kana would be Japanese left in.
    for (const QString& name : TsNames(QStringLiteral("zh"))) {
        for (const auto& [id, e] : ReadTs(kI18n + QStringLiteral("/zh/") + name).entries) {
            EXPECT_FALSE(Contains(e.translation, IsKana))
                << "zh/" << S(name) << " id " << S(id) << ": " << S(e.translation);
        }
    }
}

// The built catalogues carry every text of their sources.
TEST(CatalogueCompleteness, BuiltCataloguesCarryEveryText) {
    for (const auto& [lang, qm] :
         {std::pair{QStringLiteral("zh"), QStringLiteral("HxrTransferZh.qm")},
          std::pair{QStringLiteral("en"), QStringLiteral("HxrTransferEn.qm")}}) {
        // A new translator for each language, so no text can come from the catalogue loaded
        // before.
        QTranslator built;
        ASSERT_TRUE(built.load(kBin + u'/' + qm)) << S(qm);
        for (const QString& name : TsNames(lang)) {
            for (const auto& [id, e] : ReadTs(kI18n + u'/' + lang + u'/' + name).entries) {
                // The catalogues are looked up by id: it stands in the place of the source text
                // and there is no context. An id the catalogue lacks gives an empty string, which
                // differs from the finished text.
                EXPECT_EQ(S(built.translate(nullptr, id.toUtf8().constData())), S(e.translation))
                    << S(qm) << " id " << S(id);
            }
        }
    }
}

}  // namespace
