// hxrrun settings as a process: the JSON of a fixture, and a save that keeps comments and
// never leaves a credential in clear text.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "settings_fixture.h"
#include "support/tool_process.h"

namespace settingstest {
namespace {

// Runs the tool as a separate process against a temporary folder. Environment variables point it
// at its data, key file and ports, so neither the user's own settings nor real devices affect the
// result.
class HxrrunSettingsTest : public ::testing::Test {
  protected:
    tooltest::Finished Run(const std::vector<std::string>& args) {
        return tooltest::RunTool("hxrrun", args, dir_.root());
    }
    QJsonObject Show(const std::vector<std::string>& args) {
        const tooltest::Finished f = Run(args);
        // EXPECT and not ASSERT, as an ASSERT cannot be used in a function that returns a value. A
        // failed run gives an empty object, and the caller's checks then fail too.
        EXPECT_EQ(f.status, 0) << f.err;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(f.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << f.out;
        return doc.object();
    }

    // Declared first because the paths below are built from it; it is also removed last, after the
    // variables are restored.
    TempFolder dir_;
    sio_test::ScopedEnv data_{"HXR_DATA_DIR", dir_ / "data"};
    sio_test::ScopedEnv key_{"HXR_KEY_FILE", dir_ / "transfer.key"};
    // This folder is not created by the fixture, so the tool finds no ports in it.
    sio_test::ScopedEnv ports_{"HXR_PORT_DIR", dir_ / "no-ports"};
    // Several values are out of range or missing on purpose, and COM10 stands before COM9. Show
    // and save treat these differently, which the tests below compare.
    const std::string fixture_ = Crlf({
        "; kept by every save",
        "[SystemParam]",
        "MinimizeStart=1",
        "DefNIPort=70000",
        "TempFolder=/var/tmp/hxr/",
        "LogDriveType=0",
        "[TermInitParam]",
        "PSK=clear secret",
        "[TermServerParam]",
        "RetryCount=9",
        "PortNum=2",
        "Port0=USB(COM10)",
        "Select0=1",
        "CradleType0=1",
        "PortNo0=10",
        "Port1=USB(COM9)",
        "CradleType1=1",
        "PortNo1=9",
        "[AutoFileTransParam2]",
        "StartTime=-1",
        "CmdNum=1",
        "Cmd0=2",
        "RemoteFileName0=\\a.txt",
        "NewFile0=\\b.txt",
    });
};

TEST_F(HxrrunSettingsTest, Show_PrintsEveryBlockAsJson) {
    dir_.Write("data/HxrTransfer.ini", fixture_);
    const QJsonObject all = Show({"settings", "show"});
    EXPECT_EQ(all.keys(),
              (QStringList{"AutoFileTransParam1", "AutoFileTransParam2", "FileMainteParam",
                           "SystemParam", "TermInitParam", "TermServerParam", "TestMode"}));
    const QJsonObject system = all["SystemParam"].toObject();
    EXPECT_EQ(system["MinimizeStart"].toInt(), 1);
    // 70000 is above 65535, the highest port number, and is shown as 65021. The LogDriveType of 0
    // is replaced as well, by 2.
    EXPECT_EQ(system["DefNIPort"].toInt(), 65021);
    EXPECT_EQ(system["LogDriveType"].toInt(), 2);
    EXPECT_EQ(system["TempFolder"].toString(), QStringLiteral("/var/tmp/hxr/"));
    // Not in the fixture, so it falls back to the data folder, with a closing separator.
    EXPECT_EQ(system["ZP47_Dir"].toString(), QString::fromStdString(dir_ / "data/"));
    EXPECT_EQ(all["TermInitParam"].toObject()["PSK"].toString(), QStringLiteral("***"));
    const QJsonObject listen = all["TermServerParam"].toObject();
    // The 9 in the file is shown as 3, and StopOnErr, which the file lacks, as 1.
    EXPECT_EQ(listen["RetryCount"].toInt(), 3);
    EXPECT_EQ(listen["StopOnErr"].toInt(), 1);
    const QJsonArray dests = listen["destinations"].toArray();
    ASSERT_EQ(dests.size(), 2);
    // Ordered by port number: the file has COM10 as Port0, yet COM9 comes first. Compared as text,
    // COM10 would lead, since '1' sorts before '9'. Select1 and the address are missing in the
    // file and show as -1 and an empty string.
    EXPECT_EQ(dests[0].toObject(), (QJsonObject{{"Port", "USB(COM9)"},
                                                {"Select", -1},
                                                {"CradleType", 1},
                                                {"PortNo", 9},
                                                {"TermIP", ""}}));
    EXPECT_EQ(dests[1].toObject()["Port"].toString(), QStringLiteral("USB(COM10)"));
    const QJsonObject auto2 = all["AutoFileTransParam2"].toObject();
    // -1 is read as an unsigned 32 bit number, 4294967295. It is fetched as a double because it
    // does not fit an int, for which toInt() would return 0.
    EXPECT_EQ(auto2["StartTime"].toDouble(), 4294967295.0);
    EXPECT_EQ(auto2["commands"].toArray(), (QJsonArray{QJsonObject{{"Cmd", 2},
                                                                   {"LocalFileName", "???"},
                                                                   {"RemoteFileName", "\\a.txt"},
                                                                   {"NewFile", "\\b.txt"}}}));
    // Passes when the key is absent and also when its array is empty.
    EXPECT_FALSE(auto2.contains("destinations") && !auto2["destinations"].toArray().isEmpty());
    EXPECT_FALSE(all["FileMainteParam"].toObject().contains("commands"));

    const QJsonObject revealed = Show({"settings", "show", "--reveal"});
    EXPECT_EQ(revealed["TermInitParam"].toObject()["PSK"].toString(),
              QStringLiteral("clear secret"));
    // The option overrides the stored 1 with 0 in what is shown.
    const QJsonObject service = Show({"settings", "show", "--service-mode"});
    EXPECT_EQ(service["SystemParam"].toObject()["MinimizeStart"].toInt(), 0);
}

TEST_F(HxrrunSettingsTest, Save_KeepsCommentsAndProtectsCredentials) {
    dir_.Write("data/HxrTransfer.ini", fixture_);
    const tooltest::Finished f = Run({"settings", "save"});
    ASSERT_EQ(f.status, 0) << f.err;
    const std::string saved = dir_.Read("data/HxrTransfer.ini");
    // rfind with position 0 looks only at the start of the text, so the comment, the section and
    // its first key must open the file in their old order.
    EXPECT_EQ(saved.rfind("; kept by every save\r\n[SystemParam]\r\nMinimizeStart=1\r\n", 0), 0u);
    EXPECT_EQ(saved.find("clear secret"), std::string::npos);
    // The file keeps the 9 although show reports 3: a save does not write the replacement value
    // over what the user had.
    EXPECT_NE(saved.find("\r\nRetryCount=9\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nTempFolder=/var/tmp/hxr/\r\n"), std::string::npos);
    // Port0 was COM10 before: the destinations are written back in the sorted order.
    EXPECT_NE(saved.find("\r\nPort0=USB(COM9)\r\n"), std::string::npos);
    // A new process has to recover the secret from the saved file, so the key made during the save
    // must have been kept in the key file.
    const QJsonObject revealed = Show({"settings", "show", "--reveal"});
    EXPECT_EQ(revealed["TermInitParam"].toObject()["PSK"].toString(),
              QStringLiteral("clear secret"));
}

TEST_F(HxrrunSettingsTest, Failures_OneLineOrUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 stands for wrong usage, including an option given to the wrong command, such as
    // --reveal with save. Asking for help is a success.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"settings"}, 2},
        {{"settings", "load"}, 2},
        {{"settings", "save", "--reveal"}, 2},
        {{"settings", "show", "--bogus"}, 2},
        {{"nothing"}, 2},
        {{"--help"}, 0},
    };
    for (const Case& c : cases) {
        const tooltest::Finished f = Run(c.args);
        EXPECT_EQ(f.status, c.status) << (c.args.empty() ? "" : c.args[0]) << f.err;
        if (c.status == 0) {
            // Help goes to standard output; usage errors go to standard error and name the tool.
            EXPECT_NE(f.out.find("settings show"), std::string::npos);
        } else {
            EXPECT_NE(f.err.find("hxrrun"), std::string::npos);
        }
    }
    // A save whose key file cannot be made: exit 1, one line, file untouched.
    dir_.Write("data/HxrTransfer.ini", fixture_);
    dir_.Write("blocker", "");
    // The parent of this path is a plain file, so the key file cannot be created whatever rights
    // the user running the tests has. The inner variable replaces the fixture's until the test
    // ends.
    sio_test::ScopedEnv blocked("HXR_KEY_FILE", dir_ / "blocker/transfer.key");
    const tooltest::Finished f = Run({"settings", "save"});
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
    // Compared byte for byte: a save that fails over its key must not have written any part of the
    // settings.
    EXPECT_EQ(dir_.Read("data/HxrTransfer.ini"), fixture_);
}

}  // namespace
}  // namespace settingstest
