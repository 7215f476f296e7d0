// Every text a user can meet on the shell's windows, in the translated catalogues the build
// makes: none is missing (a missing text shows as its id) and the English one has no Japanese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer/screens/shell/shell_tray.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer {
namespace {

// What a text without a catalogue entry looks like: "#<id>", or the bare id.
bool LooksLikeId(const QString& text) {
    // The match may start anywhere in the text, so the anchors matter: "M190.32782" and "7000"
    // count as ids, while a caption that merely contains a number does not.
    static const QRegularExpression id(QStringLiteral(R"(^#|^(D|M)?\d+(\.\d+)?$)"));
    return id.match(text).hasMatch();
}

// Looks for kana (U+3040 to U+30FF), ideographs (U+3400 to U+9FFF) and full-width or half-width
// forms (U+FF00 to U+FFEF). Chinese uses the same ideographs, so a hit means a leftover only in
// the English run.
bool HasJapanese(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

struct Found {
    QString where;
    QString text;
};

// The parameter is the language suffix: it picks the catalogue file, the fonts and whether the
// Japanese check applies.
class TranslationWalkTest : public test::ShellTest,
                            public ::testing::WithParamInterface<const char*> {
  protected:
    // Runs before the test body calls MakeShell, so the catalogue is in place before a window is
    // built. If loading fails, the body is skipped but TearDown still runs, and copes with a shell
    // that was never made.
    void SetUp() override {
        const QString qm = QStringLiteral(HXR_BIN_DIR "/HxrTransfer%1.qm").arg(GetParam());
        ASSERT_TRUE(LoadCatalogue(qm)) << qm.toStdString();
        InstallFontSubstitutions(QString::fromLatin1(GetParam()) == u"Zh"
                                     ? ScreenLanguage::kChinese
                                     : ScreenLanguage::kEnglish);
    }
    // The windows go first, while their catalogue is still loaded; then the catalogue and the
    // fonts are put back for the tests that follow.
    void TearDown() override {
        test::ShellTest::TearDown();
        UnloadCatalogue();
        InstallFontSubstitutions(ScreenLanguage::kJapanese);
    }

    // Collects texts with the place they came from, for the failure message. Empty ones are
    // dropped, since most widgets lack a tool tip or accessible name and that is no missing
    // translation. Needs a shell already made.
    std::vector<Found> Walk() {
        std::vector<Found> found;
        auto add = [&](const QString& where, const QString& text) {
            if (!text.isEmpty()) found.push_back({where, text});
        };
        add(QStringLiteral("window title"), frame().windowTitle());
        for (int screen = 0; screen < 7; ++screen) {
            QWidget* root = frame().ScreenWidget(screen);
            for (QWidget* w : root->findChildren<QWidget*>()) {
                const QString where =
                    QStringLiteral("screen %1 / %2").arg(screen).arg(w->objectName());
                add(where, w->accessibleName());
                add(where, w->toolTip());
                if (auto* label = qobject_cast<QLabel*>(w)) add(where, label->text());
                if (auto* button = qobject_cast<QAbstractButton*>(w)) add(where, button->text());
            }
        }
        add(QStringLiteral("tray tip"), tray().tip());
        for (QAction* action : frame().tray().menu().actions()) {
            add(QStringLiteral("tray menu ") + action->objectName(), action->text());
        }
        for (QAction* action : frame().launcher_screen().menu().actions()) {
            add(QStringLiteral("launcher menu ") + action->objectName(), action->text());
        }
        for (int number : {105, 106, 6006, 6007, 7000, 7001, 9044, 9047, 9049, 9050, 9057, 63014,
                           63015, 63016, 63017, 63018, 63019, 63020, 63021}) {
            add(QStringLiteral("text %1").arg(number), Text(number));
        }
        return found;
    }
};

TEST_P(TranslationWalkTest, NoMissingTextAndNoJapaneseInEnglish) {
    MakeShell();
    const std::vector<Found> found = Walk();
    // Keeps the loop from passing on an almost empty list. The title and the 19 numbered texts
    // make 20 at most, so at least one text must come from the screens, the tray or the menus.
    EXPECT_GT(found.size(), 20u);
    const bool english = QString::fromLatin1(GetParam()) == u"En";
    for (const Found& f : found) {
        EXPECT_FALSE(LooksLikeId(f.text)) << f.where.toStdString() << ": " << f.text.toStdString();
        if (english) {
            EXPECT_FALSE(HasJapanese(f.text))
                << f.where.toStdString() << ": " << f.text.toStdString();
        }
    }
    // The window carries the catalogue's title.
    EXPECT_EQ(frame().windowTitle(), Text(57344));
    // The comparison above would also hold if both sides had stayed Japanese; this one shows that
    // the catalogue took effect.
    EXPECT_NE(frame().windowTitle(), QString::fromUtf8("HX-Rシリーズ データ転送ソフト"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationWalkTest, ::testing::Values("Zh", "En"));

}  // namespace
}  // namespace hxr::transfer
