/*
 * Checks how a program's language is chosen: an LCID in the registry store comes first, then the
 * locale variables, and then a catalogue file is looked for by base name in a list of folders,
 * with built-in Japanese when none can be used. The first tests take these steps one at a time;
 * the later ones go through LoadLanguage and LoadTransferLanguage, which do them together. Store
 * file, environment and loaded catalogue are state of the whole process, so the fixture sets them
 * up in a temporary folder and puts them back after each test. The built Chinese and English
 * catalogues must exist beforehand.
 */
#include "transfer/core/language_select.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "linkengine/session/language.h"
#include "tests/support/scoped_env.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

namespace fs = std::filesystem;
using sio_test::ScopedEnv;

// SetUp unsets all of these, so the locale of whoever runs the tests cannot choose the language.
const char* const kLocaleVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

const QString kBin = QStringLiteral(HXR_BIN_DIR);
const QString kBuiltZh = kBin + QStringLiteral("/HxrTransferZh.qm");
const QString kBuiltEn = kBin + QStringLiteral("/HxrTransferEn.qm");

// The three titles the service looks for, one per language.
const QString kTitleJa = QString::fromUtf8("HX-Rシリーズ データ転送ソフト");
const QString kTitleEn = QStringLiteral("HX-R Series Data Transfer Software");
const QString kTitleZh = QString::fromUtf8("HX-R系列 数据传送软件");

const char* Name(AppLanguage language) {
    switch (language) {
        case AppLanguage::kJapanese:
            return "ja";
        case AppLanguage::kChinese:
            return "zh";
        case AppLanguage::kEnglish:
            return "en";
    }
    // Reached only by a value that is none of the enumerators. With no default label, a compiler
    // that checks switches can point here when a language is added.
    return "?";
}

// Standard error of this process, caught in a file while the object lives.
class StderrCapture {
  public:
    // Redirects descriptor 2 itself, so text is caught whichever stream or library writes it.
    explicit StderrCapture(const fs::path& file) : file_(file) {
        // Text still buffered from before belongs to the real standard error and must leave before
        // the switch.
        std::fflush(stderr);
        // This copy is the only way back to the real standard error, and Stop needs it.
        saved_ = ::dup(2);
        // Opening with "w" empties the file, so captures that use the same path one after another
        // each count their own lines.
        FILE* f = std::fopen(file.c_str(), "w");
        ::dup2(::fileno(f), 2);
        // Descriptor 2 now keeps the file open by itself, so the stream is no longer needed.
        std::fclose(f);
    }
    // Restores standard error when a test returns before calling Stop.
    ~StderrCapture() { Stop(); }
    // The lines written so far; standard error is restored.
    std::vector<std::string> Stop() {
        // A second call skips the restoring and just reads the file again, which makes the
        // destructor harmless after an explicit Stop.
        if (saved_ >= 0) {
            // Flushed while descriptor 2 is still the file; later the buffered text would go to
            // the real standard error and be missing from the lines.
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
        std::vector<std::string> lines;
        std::ifstream in(file_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

  private:
    fs::path file_;
    // Not negative while the capture is running, -1 when there is nothing to restore.
    int saved_ = -1;
};

// Gives each test a temporary folder, a store path inside it and an environment without locale
// variables. No store file exists until a test calls Store.
class LanguageSelect : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/hxr_transfer_language_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        store_ = (dir_ / "registry.reg").string();
        // Points the code under test at the test's own store. The objects are kept in env_ because
        // the settings must outlast SetUp.
        env_.emplace_back(std::make_unique<ScopedEnv>("HXR_REGISTRY", store_));
        for (const char* var : kLocaleVars)
            env_.emplace_back(std::make_unique<ScopedEnv>(var, std::nullopt));
        // A fatal failure in SetUp keeps the test body from running, so missing catalogues are
        // reported here and not as wrong languages later.
        ASSERT_TRUE(QFileInfo(kBuiltZh).isFile()) << "build the catalogues first";
        ASSERT_TRUE(QFileInfo(kBuiltEn).isFile());
    }
    void TearDown() override {
        // The loaded catalogue belongs to the process and would give its texts to the next test.
        UnloadCatalogue();
        env_.clear();
        fs::remove_all(dir_);
    }

    // The store holds the key with this value line, or no file at all for null.
    void Store(const char* lcid_line) {
        // Removed first, so that null really leaves no store and no earlier value stays behind.
        fs::remove(store_);
        if (!lcid_line) return;
        // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of
        // the statement, so the file is complete when the next call reads it.
        std::ofstream(store_, std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1]\r\n"
            << lcid_line << "\r\n";
    }

    // May be called again for the same name, since an existing folder is no error.
    QString Folder(const char* name) {
        fs::create_directories(dir_ / name);
        return QString::fromStdString((dir_ / name).string());
    }
    static void Copy(const QString& from, const QString& to) {
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when f goes out of scope, so the bytes are there for the caller to
        // load.
        f.write(bytes);
    }

    fs::path dir_;
    std::string store_;
    std::vector<std::unique_ptr<ScopedEnv>> env_;
};

TEST_F(LanguageSelect, LcidTable) {
    // 0x0404 and 0x0C04 share the low byte 0x04 with the two Chinese values, so the whole number
    // must be compared. 0x0411'0000 has the Japanese value in the upper half, which must not
    // count, and 0 gives English, not the built-in Japanese.
    const struct {
        uint32_t lcid;
        AppLanguage language;
    } cases[] = {
        {0x0411, AppLanguage::kJapanese},
        {0x0804, AppLanguage::kChinese},
        {0x1004, AppLanguage::kChinese},
        {0x0409, AppLanguage::kEnglish},
        {0x0407, AppLanguage::kEnglish},
        {0x0404, AppLanguage::kEnglish},  // zh_TW: not Simplified
        {0x0C04, AppLanguage::kEnglish},
        {0, AppLanguage::kEnglish},
        {0x0411'0000, AppLanguage::kEnglish},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(LanguageForLcid(c.lcid)), Name(c.language)) << std::hex << c.lcid;
    }
}

// Only a 32-bit value counts; anything else is no LCID, and the locale (Chinese here, so that
// "no LCID" differs from every LCID answer below) chooses.
TEST_F(LanguageSelect, StoreValueTypes) {
    ScopedEnv lang("LANG", std::string("zh_CN.UTF-8"));
    // hex(4) bytes come lowest first: 11,04,00,00 is 0x0411. The string "1041" is the same number
    // in decimal (4 * 256 + 17) and the hex(5) bytes are the same number highest first, yet both
    // are refused for their type. Three or five bytes would be no better than the two and five
    // tried here: the size must be exactly four.
    const struct {
        const char* line;
        AppLanguage language;
    } cases[] = {
        {"\"LCID\"=dword:00000411", AppLanguage::kJapanese},
        {"\"LCID\"=dword:00000804", AppLanguage::kChinese},
        {"\"LCID\"=dword:00001004", AppLanguage::kChinese},
        {"\"LCID\"=dword:00000409", AppLanguage::kEnglish},
        {"\"LCID\"=dword:00000407", AppLanguage::kEnglish},
        {"\"lcid\"=dword:00000411", AppLanguage::kJapanese},      // names ignore case
        {"\"LCID\"=hex(4):11,04,00,00", AppLanguage::kJapanese},  // a DWORD in the hex form
        {"\"LCID\"=hex(4):09,04,00,00", AppLanguage::kEnglish},
        {"\"LCID\"=\"1041\"", AppLanguage::kChinese},  // a string LCID is no LCID
        {"\"LCID\"=\"0x0411\"", AppLanguage::kChinese},
        {"\"LCID\"=hex:11,04,00,00", AppLanguage::kChinese},        // binary of the right size
        {"\"LCID\"=hex(4):11,04", AppLanguage::kChinese},           // a short DWORD
        {"\"LCID\"=hex(4):11,04,00,00,00", AppLanguage::kChinese},  // a long one
        {"\"LCID\"=hex(b):11,04,00,00,00,00,00,00", AppLanguage::kChinese},  // a QWORD
        {"\"LCID\"=hex(5):00,00,04,11", AppLanguage::kChinese},  // big-endian DWORD type
        {"\"Other\"=dword:00000411", AppLanguage::kChinese},     // no LCID value
        {nullptr, AppLanguage::kChinese},                        // no store at all
    };
    for (const auto& c : cases) {
        // The store changes in each round within one process, so WantedLanguage must not keep an
        // answer from an earlier call.
        Store(c.line);
        EXPECT_EQ(Name(WantedLanguage()), Name(c.language)) << (c.line ? c.line : "no store");
    }
}

TEST_F(LanguageSelect, LocaleWithoutLcid) {
    // Without a store there is no LCID, and the variables alone decide.
    Store(nullptr);
    using Vars = std::vector<std::pair<const char*, const char*>>;
    // Only the first name in LANGUAGE counts: "en:zh_CN" is English although Chinese follows. "C"
    // and "POSIX", with or without a codeset, give Japanese just as if nothing were set, while a
    // real locale that is neither Japanese nor Simplified Chinese gives English.
    const struct {
        Vars vars;
        AppLanguage language;
    } cases[] = {
        {{}, AppLanguage::kJapanese},  // nothing set
        {{{"LANGUAGE", "zh_CN:en"}}, AppLanguage::kChinese},
        {{{"LANGUAGE", "en:zh_CN"}}, AppLanguage::kEnglish},
        {{{"LC_ALL", "en_US.UTF-8"}}, AppLanguage::kEnglish},
        {{{"LC_MESSAGES", "zh_SG.GB2312"}}, AppLanguage::kChinese},
        {{{"LANG", "ja_JP.UTF-8"}}, AppLanguage::kJapanese},
        {{{"LANG", "zh_TW.UTF-8"}}, AppLanguage::kEnglish},
        {{{"LANG", "de_DE@euro"}}, AppLanguage::kEnglish},
        {{{"LANG", "C"}}, AppLanguage::kJapanese},
        {{{"LANG", "POSIX"}}, AppLanguage::kJapanese},
        {{{"LC_ALL", "C.UTF-8"}}, AppLanguage::kJapanese},
        {{{"LANG", ""}}, AppLanguage::kJapanese},  // set but empty counts as unset
        // The first one set wins: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, AppLanguage::kEnglish},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN"}}, AppLanguage::kChinese},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "zh_CN:en"}}, AppLanguage::kChinese},
        {{{"LANGUAGE", ""}, {"LANG", "en_GB"}}, AppLanguage::kEnglish},
    };
    for (const auto& c : cases) {
        // Lives for one round, so the variables are unset again before the next case.
        std::vector<std::unique_ptr<ScopedEnv>> set;
        std::string label;
        for (const auto& [var, value] : c.vars) {
            set.emplace_back(std::make_unique<ScopedEnv>(var, std::string(value)));
            label += std::string(var) + "=" + value + " ";
        }
        EXPECT_EQ(Name(WantedLanguage()), Name(c.language)) << label;
        // The library's own window takes the same language.
        EXPECT_EQ(Name(LanguageForLcid(hxr::LocaleLcid())), Name(c.language)) << label;
        const int offset = hxr::ComputeLanguageOffset();
        const int expected = c.language == AppLanguage::kJapanese  ? hxr::kOffsetJapanese
                             : c.language == AppLanguage::kChinese ? hxr::kOffsetChinese
                                                                   : hxr::kOffsetEnglish;
        EXPECT_EQ(offset, expected) << label;
    }
}

TEST_F(LanguageSelect, FoldersStartBesideTheProgram) {
    const QStringList folders = CatalogueFolders();
    // The folder of the program and the share folder next to it are always expected; further
    // folders may follow.
    ASSERT_GE(folders.size(), 2);
    // Canonical paths are compared because either side may lead through a symbolic link.
    EXPECT_EQ(QFileInfo(folders[0]).canonicalFilePath(), QFileInfo(kBin).canonicalFilePath());
    // cleanPath works on the text alone, so this holds even when the folder does not exist.
    EXPECT_EQ(folders[1],
              QDir::cleanPath(folders[0] + QStringLiteral("/../share/hxr/translations")));
    EXPECT_TRUE(folders.last().endsWith(QStringLiteral("/share/hxr/translations")))
        << folders.last().toStdString();
}

TEST_F(LanguageSelect, SearchOrderAndBaseName) {
    const QString a = Folder("a"), b = Folder("b");
    // Only the second folder has it.
    Copy(kBuiltZh, b + QStringLiteral("/HxrTransferZh.qm"));
    LanguageChoice c =
        ChooseCatalogue(QStringLiteral("HxrTransfer"), AppLanguage::kChinese, {a, b});
    EXPECT_EQ(Name(c.used), "zh");
    EXPECT_EQ(c.catalogue, b + QStringLiteral("/HxrTransferZh.qm"));
    // Missing in the first folder is no problem as long as a later one has the file.
    EXPECT_TRUE(c.problem.isEmpty());
    // Both: the first folder wins.
    Copy(kBuiltZh, a + QStringLiteral("/HxrTransferZh.qm"));
    c = ChooseCatalogue(QStringLiteral("HxrTransfer"), AppLanguage::kChinese, {a, b});
    EXPECT_EQ(c.catalogue, a + QStringLiteral("/HxrTransferZh.qm"));
    // Another program's catalogue is found by its own base name only.
    Copy(kBuiltEn, a + QStringLiteral("/HxrServiceSetupEn.qm"));
    // The file name is the base name, a language suffix and ".qm", here HxrServiceSetup, En and
    // .qm.
    c = ChooseCatalogue(QStringLiteral("HxrServiceSetup"), AppLanguage::kEnglish, {a, b});
    EXPECT_EQ(Name(c.used), "en");
    EXPECT_EQ(c.catalogue, a + QStringLiteral("/HxrServiceSetupEn.qm"));
    // The folder does hold an English catalogue, but of the other program. The result falls back
    // to Japanese with no path, and the problem names the file that was wanted.
    c = ChooseCatalogue(QStringLiteral("HxrTransfer"), AppLanguage::kEnglish, {a, b});
    EXPECT_EQ(Name(c.used), "ja");
    EXPECT_TRUE(c.catalogue.isEmpty());
    EXPECT_TRUE(c.problem.contains(QStringLiteral("HxrTransferEn.qm"))) << c.problem.toStdString();
    // Japanese is built in: nothing is looked for.
    c = ChooseCatalogue(QStringLiteral("HxrTransfer"), AppLanguage::kJapanese, {a, b});
    EXPECT_EQ(Name(c.used), "ja");
    EXPECT_TRUE(c.catalogue.isEmpty());
    // An empty problem tells Japanese by choice from Japanese as a fallback.
    EXPECT_TRUE(c.problem.isEmpty());
}

TEST_F(LanguageSelect, DamagedCatalogueMeansJapanese) {
    QFile built(kBuiltZh);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray good = built.readAll();
    // Makes sure the cuts below really shorten the file: 16 bytes are then a small part, and half
    // is at least 32.
    ASSERT_GT(good.size(), 64);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a catalogue", QByteArray("Windows Registry Editor Version 5.00\r\n")},
        {"header only", good.left(16)},
        {"cut in half", good.left(good.size() / 2)},
    };
    // The damaged file goes into a, which is searched before b.
    const QString a = Folder("a"), b = Folder("b");
    Copy(kBuiltZh, b + QStringLiteral("/HxrTransferZh.qm"));  // a good copy further on is not used
    for (const auto& c : cases) {
        Write(a + QStringLiteral("/HxrTransferZh.qm"), c.bytes);
        const LanguageChoice choice =
            ChooseCatalogue(QStringLiteral("HxrTransfer"), AppLanguage::kChinese, {a, b});
        // wanted keeps the language asked for while used tells what the program ended up with.
        EXPECT_EQ(Name(choice.wanted), "zh") << c.what;
        EXPECT_EQ(Name(choice.used), "ja") << c.what;
        EXPECT_TRUE(choice.catalogue.isEmpty()) << c.what;
        // The message must name the folder of the damaged file, so that it can be found.
        EXPECT_TRUE(choice.problem.contains(a)) << c.what << ": " << choice.problem.toStdString();
    }
}

// A missing or unusable catalogue: Japanese and exactly one line on standard error; a good one:
// its language and no line.
TEST_F(LanguageSelect, LoadTellsOneLine) {
    const QString a = Folder("a");
    // loader_ok is what the loader in this test answers, so a refusal can be tried with a
    // perfectly good file.
    const struct {
        const char* lcid;
        const char* file;  // put in the folder, from the build
        bool loader_ok;
        AppLanguage used;
        size_t lines;
    } cases[] = {
        {"\"LCID\"=dword:00000409", nullptr, true, AppLanguage::kJapanese, 1},  // en missing
        {"\"LCID\"=dword:00000804", nullptr, true, AppLanguage::kJapanese, 1},  // zh missing
        {"\"LCID\"=dword:00000409", "En", true, AppLanguage::kEnglish, 0},
        {"\"LCID\"=dword:00001004", "Zh", true, AppLanguage::kChinese, 0},
        {"\"LCID\"=dword:00001004", "Zh", false, AppLanguage::kJapanese, 1},  // load refused
        {"\"LCID\"=dword:00000411", nullptr, true, AppLanguage::kJapanese, 0},
    };
    for (const auto& c : cases) {
        Store(c.lcid);
        // Both are removed, as a copy left from the row before would turn a missing catalogue into
        // a found one.
        QFile::remove(a + QStringLiteral("/HxrTransferZh.qm"));
        QFile::remove(a + QStringLiteral("/HxrTransferEn.qm"));
        if (c.file) {
            const QString name = QStringLiteral("/HxrTransfer%1.qm").arg(QLatin1String(c.file));
            Copy(kBin + name, a + name);
        }
        QStringList loaded;
        // Started after the files are in place and stopped before the checks, so just the output
        // of LoadLanguage is counted.
        StderrCapture capture(dir_ / "stderr.txt");
        const LanguageChoice choice =
            LoadLanguage(QStringLiteral("HxrTransfer"), {a}, [&](const QString& qm) {
                // Records the path and loads nothing; LoadLanguage goes by the returned value
                // alone.
                loaded << qm;
                return c.loader_ok;
            });
        const std::vector<std::string> lines = capture.Stop();
        const std::string label = std::string(c.lcid) + " " + (c.file ? c.file : "none") +
                                  (c.loader_ok ? "" : " refused");
        EXPECT_EQ(Name(choice.used), Name(c.used)) << label;
        EXPECT_EQ(lines.size(), c.lines) << label;
        if (!lines.empty()) {
            // rfind with position 0 matches only at the start of the line, which has to be the
            // program's base name.
            EXPECT_EQ(lines[0].rfind("HxrTransfer: ", 0), 0u) << lines[0];
        }
        // The loader is called once when the file is there, even if it then refuses, and not at
        // all for Japanese or a missing file.
        EXPECT_EQ(loaded.size(), c.file ? 1 : 0) << label;
        // A refused catalogue must not be reported as the one in use.
        EXPECT_EQ(choice.catalogue.isEmpty(), c.used == AppLanguage::kJapanese) << label;
    }
}

// The application's step: the catalogue beside the program, and its title is the window title
// the service looks for in that language.
TEST_F(LanguageSelect, TitlePerLanguage) {
    // A null catalogue marks Japanese, which has no file.
    const struct {
        const char* lcid;
        AppLanguage language;
        const QString* title;
        const QString* catalogue;
    } cases[] = {
        {"\"LCID\"=dword:00000804", AppLanguage::kChinese, &kTitleZh, &kBuiltZh},
        {"\"LCID\"=dword:00000409", AppLanguage::kEnglish, &kTitleEn, &kBuiltEn},
        {"\"LCID\"=dword:00001004", AppLanguage::kChinese, &kTitleZh, &kBuiltZh},
        {"\"LCID\"=dword:00000411", AppLanguage::kJapanese, &kTitleJa, nullptr},
    };
    for (const auto& c : cases) {
        Store(c.lcid);
        // The rounds follow each other without unloading, so each call must replace what the last
        // one loaded. The last row shows it best: Japanese has to come back after Chinese.
        const LanguageChoice choice = LoadTransferLanguage();
        EXPECT_EQ(Name(choice.used), Name(c.language)) << c.lcid;
        EXPECT_TRUE(choice.problem.isEmpty()) << choice.problem.toStdString();
        if (c.catalogue) {
            EXPECT_EQ(QFileInfo(choice.catalogue).canonicalFilePath(),
                      QFileInfo(*c.catalogue).canonicalFilePath());
        } else {
            EXPECT_TRUE(choice.catalogue.isEmpty());
        }
        // The title is read through the loaded catalogue, so this also proves that the chosen file
        // is really in use.
        EXPECT_EQ(Text(kTitleText), *c.title) << c.lcid;
    }
    // Texts change with the catalogue; Japanese again once it is dropped.
    Store("\"LCID\"=dword:00000409");
    LoadTransferLanguage();
    // The same id is read under both languages, which shows that Text looks it up at each call.
    EXPECT_EQ(Text(7008), QStringLiteral("Initialization failed."));
    Store("\"LCID\"=dword:00000411");
    LoadTransferLanguage();
    EXPECT_EQ(Text(7008), QString::fromUtf8("初期化に失敗しました。"));
}

}  // namespace
}  // namespace hxr::transfer
