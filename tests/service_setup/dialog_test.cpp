// Dialog 102 under a real Qt event loop: its start-up state, both buttons, and its language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "service/setup/app/setup_dialog.h"
#include "service/setup/app/setup_texts.h"
#include "setup_fixture.h"
#include "support/scoped_env.h"

namespace {

using namespace hxr::setup;
namespace fs = setuptest::fs;

// Clicks through the installer's dialog on a temporary root and checks the messages, the files and
// the texts. Make gives the dialog a callback that stores each message as a Shown, in order, so no
// message box stops the test, and a Runner that stands in for systemctl. The loaded language is
// shared by the whole process: SetLcid writes the locale to the registry file, LoadSetupLanguage
// reads it, and only then is a dialog made, so these steps must keep that order.
struct Shown {
    int number;
    QString text;
};

// Runs the account tools only as root (otherwise they count as done); systemctl never runs.
bool Runner(const std::vector<std::string>& argv, std::string* failure) {
    // front() needs at least the program name in argv. Returning true reports success without
    // running anything, and failure is left as it was.
    if (argv.front() == "systemctl" || geteuid() != 0) return true;
    return RunCommand(argv, failure);
}

// Controls are found by object name, which is the control's number as text. f_ comes before
// registry_ because the variable's value is a path inside its folder.
class SetupDialogTest : public ::testing::Test {
  protected:
    SetupDialogTest() : registry_("HXR_REGISTRY", (f_.Dir() / "registry.reg").string()) {
        SetLcid(0x411);
        // With no folders to search, no catalogue is found and the built-in Japanese texts are
        // used.
        LoadSetupLanguage({});
    }
    // Goes back to Japanese so that a language loaded by one test does not carry over into the
    // next. The members still exist at this point, so the registry file can be rewritten and read.
    ~SetupDialogTest() override {
        SetLcid(0x411);
        LoadSetupLanguage({});
    }
    void SetLcid(unsigned lcid) {
        char value[16];
        // Eight hex digits, as a dword value is written: 2052 becomes 00000804. The 16 bytes leave
        // room for the closing zero.
        std::snprintf(value, sizeof(value), "%08x", lcid);
        setuptest::WriteFile(
            f_.Dir() / "registry.reg",
            std::string("Windows Registry Editor Version 5.00\n\n"
                        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1]\n"
                        "\"LCID\"=dword:") +
                value + "\n",
            fs::perms::owner_read | fs::perms::owner_write);
    }
    // The callback writes to shown_ through this, so a dialog must not outlive the fixture.
    std::unique_ptr<SetupDialog> Make() {
        return std::make_unique<SetupDialog>(
            DialogTarget{TargetRoot(f_.Root().string()), HXR_BIN_DIR},
            [this](QWidget*, int number, const QString& text, const QString&) {
                shown_.push_back({number, text});
            },
            Runner);
    }
    template <typename T>
    static T* Control(QWidget& d, const char* id) {
        // Gives null when no child has both this name and this type; the callers use the result
        // unchecked.
        return d.findChild<T*>(QString::fromLatin1(id));
    }

    setuptest::TargetFixture f_;
    sio_test::ScopedEnv registry_;
    std::vector<Shown> shown_;
};

TEST_F(SetupDialogTest, StartsWithTheDefaultNameAndAutomatic) {
    auto d = Make();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("HX-Rシリーズ データ転送サービス インストーラ"));
    EXPECT_EQ(Control<QLineEdit>(*d, "1004")->text(), QStringLiteral("HXR-FTSS"));
    EXPECT_TRUE(Control<QRadioButton>(*d, "1006")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(*d, "1007")->isChecked());
    EXPECT_EQ(Control<QGroupBox>(*d, "1008")->title(), QStringLiteral("スタートアップの種類"));
    EXPECT_EQ(Control<QPushButton>(*d, "1002")->text(), QStringLiteral("インストール"));
    EXPECT_EQ(Control<QPushButton>(*d, "1003")->text(), QStringLiteral("アンインストール"));
}

TEST_F(SetupDialogTest, ButtonsShowTheMessagesAndTheDialogStaysOpen) {
    auto d = Make();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto click = [&](const char* id) {
        QTest::mouseClick(Control<QPushButton>(*d, id), Qt::LeftButton);
    };
    // Chooses the manual start type, so the install must leave no multi-user.target.wants folder.
    Control<QRadioButton>(*d, "1007")->setChecked(true);
    click("1002");
    {
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].number, 2);
        EXPECT_TRUE(shown_[0].text.startsWith(
            QStringLiteral("データ転送サービスのインストールが終了しました。")));
        EXPECT_TRUE(fs::exists(f_.Root() / "etc/systemd/system/HXR-FTSS.service"));
        EXPECT_FALSE(fs::exists(f_.Root() / "etc/systemd/system/multi-user.target.wants"));
        click("1002");  // the same name again
        EXPECT_EQ(shown_.back().number, 1);
        click("1003");
        // Four messages so far: 2 for the install, 1 for the refused second one, then 5 and 4 for
        // the uninstall.
        ASSERT_EQ(shown_.size(), 4u);
        EXPECT_EQ(shown_[2].number, 5);
        EXPECT_EQ(shown_[3].number, 4);
        EXPECT_TRUE(fs::exists(f_.Root() / "var/lib/hxr/DataTransferSoftware"));  // never purged
    }
    shown_.clear();
    click("1003");  // nothing installed any more
    // Message 5 announces the uninstall before it is tried, so it appears even when 3, the
    // failure, follows.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].number, 5);
    EXPECT_EQ(shown_[1].number, 3);
    Control<QLineEdit>(*d, "1004")->setText(QStringLiteral("../x"));
    click("1002");
    EXPECT_EQ(shown_.back().number, 1);
    // The status is 1, as on the command line for a bad name, and the dialog stays open for
    // another try.
    EXPECT_EQ(d->LastStatus(), 1);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(SetupDialogTest, TheRealMessageBoxIsAnInformationBox) {
    // Set up before the call below because that call does not return while the box is open. The
    // timer fires inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->text(), SetupText(kMessageUninstallFailed));
        // Closes the box, which lets ShowInformation return.
        box->accept();
    });
    ShowInformation(nullptr, kMessageUninstallFailed, SetupText(kMessageUninstallFailed), {});
}

TEST_F(SetupDialogTest, LanguageFollowsTheLocaleId) {
    const QString bin = QStringLiteral(HXR_BIN_DIR);
    // 2052 is 0x804, the id for Chinese.
    SetLcid(2052);
    auto zh = LoadSetupLanguage({bin});
    EXPECT_EQ(zh.used, hxr::transfer::AppLanguage::kChinese);
    auto d = Make();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("HX-R系列 数据传送服务 安装程序"));
    EXPECT_EQ(Control<QPushButton>(*d, "1002")->text(), QStringLiteral("安装"));
    EXPECT_EQ(SetupText(kMessageUninstalled), QStringLiteral("数据传送服务卸载完成。"));

    // 1033 with no English catalogue in the folders: the built-in Japanese texts.
    const fs::path only_zh = f_.Dir() / "zh-only";
    fs::create_directories(only_zh);
    fs::copy_file(fs::path(HXR_BIN_DIR) / "HxrServiceSetupZh.qm", only_zh / "HxrServiceSetupZh.qm");
    SetLcid(1033);
    // wanted is the language the locale asks for, used is the one really loaded; they differ when
    // the catalogue is not in the given folders.
    auto en = LoadSetupLanguage({QString::fromStdString(only_zh.string())});
    EXPECT_EQ(en.wanted, hxr::transfer::AppLanguage::kEnglish);
    EXPECT_EQ(en.used, hxr::transfer::AppLanguage::kJapanese);
    EXPECT_EQ(Make()->windowTitle(),
              QStringLiteral("HX-Rシリーズ データ転送サービス インストーラ"));

    // The registry file still holds 1033, so only the folder differs from the load before.
    auto en_found = LoadSetupLanguage({bin});
    EXPECT_EQ(en_found.used, hxr::transfer::AppLanguage::kEnglish);
    EXPECT_EQ(SetupText(kTextTitle), QStringLiteral("HX-R Series Data Transfer Service Installer"));
}

// With HXR_SCREENSHOT_DIR set, the dialog is saved there in the three languages.
TEST_F(SetupDialogTest, Screenshots) {
    const QByteArray dir = qgetenv("HXR_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "HXR_SCREENSHOT_DIR is not set";
    const struct {
        unsigned lcid;
        const char* suffix;
    } languages[] = {{0x411, "ja"}, {0x804, "zh"}, {0x409, "en"}};
    for (const auto& l : languages) {
        SetLcid(l.lcid);
        LoadSetupLanguage({QStringLiteral(HXR_BIN_DIR)});
        auto d = Make();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        // The path is the folder, the language and the file name, for example
        // ja/service_setup.png. Saving does not create folders, so ja, zh and en must already
        // exist.
        EXPECT_TRUE(d->grab().save(QString::fromLocal8Bit(dir) +
                                   QStringLiteral("/%1/service_setup.png").arg(l.suffix)));
    }
}

}  // namespace
