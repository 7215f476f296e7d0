// Credentials protected at rest: never clear text on disk after a save, plain values taken as
// they are, damaged ones read as empty and reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings_fixture.h"
#include "transfer/core/credential_box.h"

namespace settingstest {
namespace {

using hxr::transfer::CredentialBox;
using hxr::transfer::ParamLoadReport;
using hxr::transfer::ParamSaveResult;

const std::vector<std::string> kCredentialKeys = {"WEP_Key1", "WEP_Key2", "WEP_Key3",
                                                  "WEP_Key4", "PSK",      "Password"};

class SettingsCredentialsTest : public ::testing::Test {
  protected:
    ParamSaveResult Save(CParamData& p) { return p.SaveAll(path()); }
    ParamLoadReport Load(CParamData& p) { return p.LoadAll(path(), Options()); }
    QString path() const { return QString::fromStdString(path_); }
    std::string File() const { return dir_.Read("HxrTransfer.ini"); }
    std::string Stored(const std::string& key) const {
        return plat::ini::ProfileDocument::Parse(plat::ini::DecodeFileBytes(File()))
            .GetString("TermInitParam", key, "");
    }

    TempFolder dir_;
    std::string path_ = dir_ / "HxrTransfer.ini";
    sio_test::ScopedEnv key_{"HXR_KEY_FILE", dir_ / "keys/transfer.key"};
};

TEST_F(SettingsCredentialsTest, PlainValuesRead_ThenStoredProtected) {
    dir_.Write("HxrTransfer.ini", Crlf({"[TermInitParam]", "WEP_Key1=wep-one", "WEP_Key2=wep-two",
                                        "WEP_Key3=wep-3", "WEP_Key4=wep-4", "PSK=pre shared secret",
                                        "Password=p@ss word", "UserID=alice"}));
    CParamData p;
    Load(p);
    EXPECT_EQ(p.term_set.wep_key[0], QStringLiteral("wep-one"));
    EXPECT_EQ(p.term_set.psk, QStringLiteral("pre shared secret"));
    EXPECT_EQ(p.term_set.password, QStringLiteral("p@ss word"));
    ASSERT_TRUE(Save(p).ok());

    const std::string text = File();
    for (const char* clear : {"wep-one", "wep-two", "wep-3", "wep-4", "pre shared", "p@ss"}) {
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;
    }
    for (const std::string& key : kCredentialKeys) {
        EXPECT_TRUE(CredentialBox::IsProtected(Stored(key))) << key << ": " << Stored(key);
    }
    EXPECT_EQ(Stored("UserID"), "alice");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "keys/transfer.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    CParamData back;
    const ParamLoadReport report = Load(back);
    EXPECT_TRUE(report.unreadable_credentials.isEmpty());
    EXPECT_EQ(back.term_set.wep_key[3], QStringLiteral("wep-4"));
    EXPECT_EQ(back.term_set.psk, QStringLiteral("pre shared secret"));
    EXPECT_EQ(back.term_set.password, QStringLiteral("p@ss word"));
}

TEST_F(SettingsCredentialsTest, UnchangedValue_KeepsItsStoredText) {
    CParamData p = LoadText("");
    p.term_set.psk = QStringLiteral("same");
    ASSERT_TRUE(Save(p).ok());
    const std::string first = Stored("PSK");
    CParamData again;
    Load(again);
    ASSERT_TRUE(Save(again).ok());
    EXPECT_EQ(Stored("PSK"), first);
    again.term_set.psk = QStringLiteral("changed");
    ASSERT_TRUE(Save(again).ok());
    EXPECT_NE(Stored("PSK"), first);
    CParamData back;
    Load(back);
    EXPECT_EQ(back.term_set.psk, QStringLiteral("changed"));
}

TEST_F(SettingsCredentialsTest, DamagedProtectedValues_ReadEmptyReportedAndKept) {
    CParamData p = LoadText("");
    p.term_set.psk = QStringLiteral("psk value");
    p.term_set.password = QStringLiteral("password value");
    ASSERT_TRUE(Save(p).ok());
    const std::string good_psk = Stored("PSK");
    const std::string good_password = Stored("Password");
    std::string flipped = good_psk;
    const size_t at = sizeof CredentialBox::kMarker + 8;  // inside the nonce
    flipped[at] = flipped[at] == 'A' ? 'B' : 'A';

    struct Case {
        const char* what;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"marker only", CredentialBox::kMarker},
        {"not base64", std::string(CredentialBox::kMarker) + "!!!*"},
        {"too short", std::string(CredentialBox::kMarker) + "AAAA"},
        {"a changed byte", flipped},
        {"made for another key name", good_password},
        {"binary after the marker", std::string(CredentialBox::kMarker) + "\x01\xff\x80"},
    };
    for (const Case& c : cases) {
        dir_.Write("HxrTransfer.ini", Crlf({"[TermInitParam]", "PSK=" + c.stored}));
        CParamData q;
        const ParamLoadReport report = Load(q);
        EXPECT_EQ(q.term_set.psk, QString()) << c.what;
        EXPECT_EQ(report.unreadable_credentials, QStringList{"TermInitParam/PSK"}) << c.what;
        // A save without a new value keeps what is stored: a wrong key file wipes nothing.
        const std::string before = Stored("PSK");
        ASSERT_TRUE(Save(q).ok()) << c.what;
        EXPECT_EQ(Stored("PSK"), before) << c.what;
    }
}

TEST_F(SettingsCredentialsTest, AnotherKeyFile_CannotReadTheValues) {
    CParamData p = LoadText("");
    p.term_set.wep_key[1] = QStringLiteral("wep");
    ASSERT_TRUE(Save(p).ok());
    sio_test::ScopedEnv other("HXR_KEY_FILE", dir_ / "other.key");
    dir_.Write("other.key", std::string(32, 'k'));
    CParamData q;
    EXPECT_EQ(Load(q).unreadable_credentials, QStringList{"TermInitParam/WEP_Key2"});
    EXPECT_EQ(q.term_set.wep_key[1], QString());
}

TEST_F(SettingsCredentialsTest, KeyCannotBeMade_SaveFailsAndFileStays) {
    const std::string before_save =
        Crlf({"[TermInitParam]", "PSK=clear", "[SystemParam]", "SearchTimeout=40"});
    dir_.Write("HxrTransfer.ini", before_save);
    dir_.Write("not-a-folder", "");
    sio_test::ScopedEnv blocked("HXR_KEY_FILE", dir_ / "not-a-folder/transfer.key");
    CParamData p;
    Load(p);
    p.system_param.search_timeout = 41;
    const ParamSaveResult r = Save(p);
    EXPECT_EQ(r.kind, ParamSaveResult::kCredential);
    EXPECT_NE(r.message.indexOf(QStringLiteral("TermInitParam/PSK")), -1)
        << r.message.toStdString();
    EXPECT_EQ(File(), before_save);
}

TEST_F(SettingsCredentialsTest, KeyFileOfTheWrongSize_SaveFails) {
    dir_.Write("keys/transfer.key", "short");
    CParamData p = LoadText("");
    p.term_set.password = QStringLiteral("x");
    EXPECT_EQ(Save(p).kind, ParamSaveResult::kCredential);
    EXPECT_FALSE(dir_.Exists("HxrTransfer.ini"));
}

TEST(CredentialKeyFileTest, WithoutOverride_TheUsersConfigFolder) {
    if (::access(CredentialBox::kSystemKeyFile, R_OK) == 0) {
        GTEST_SKIP() << "this machine has a system key file";
    }
    TempFolder dir;
    sio_test::ScopedEnv no_override("HXR_KEY_FILE", std::nullopt);
    sio_test::ScopedEnv config("XDG_CONFIG_HOME", dir / "config");
    EXPECT_EQ(CredentialBox::KeyFilePath(), dir / "config/hxr/transfer.key");
    CredentialBox box;
    const CredentialBox::Sealed sealed = box.Protect("secret", "PSK");
    ASSERT_EQ(sealed.error, "");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "config/hxr/transfer.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir / "config/hxr").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
    CredentialBox reader;
    EXPECT_EQ(reader.Unprotect(sealed.text, "PSK"), std::optional<std::string>("secret"));
    EXPECT_EQ(reader.Unprotect(sealed.text, "Password"), std::nullopt);
}

}  // namespace
}  // namespace settingstest
