// Settings files that are not what they should be: they load without a crash and a save that
// cannot be made leaves the file as it was.
#include <gtest/gtest.h>

#include <random>

#include "settings_fixture.h"

namespace settingstest {
namespace {

using hxr::transfer::ParamSaveResult;

TEST(SettingsBadInputTest, AnyBytes_LoadWithDefaultsForWhatCannotBeRead) {
    std::mt19937 random(11);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"random bytes", noise},
        {"NUL bytes in a value", std::string("[SystemParam]\r\nSearchTimeout=4\0"
                                             "5\r\n",
                                             27)},
        {"a huge line", "[SystemParam]\r\nZP47_Dir=" + std::string(1 << 20, 'x') + "\r\n"},
        {"invalid UTF-8", "[TermServerParam]\r\nPortNum=1\r\nPort0=\xff\xfe\x80\r\n"},
        {"UTF-16 mark, odd length", std::string("\xff\xfe[\0S", 5)},
        {"sections without end", "[SystemParam\r\n[TermInitParam\r\nPortNum=3"},
        {"counts everywhere huge", "[TermInitParam]\r\nPortNum=999999999\r\nCmdNum=2147483647"},
    };
    for (const auto& [what, text] : cases) {
        CParamData p;
        p.Load(plat::ini::ProfileDocument::Parse(plat::ini::DecodeFileBytes(text)), Options());
        EXPECT_LE(p.term_set.destinations.size(), 10000u) << what;
        EXPECT_EQ(p.system_param.log_drive_type, 2) << what;
    }
}

TEST(SettingsBadInputTest, UnreadableFile_GivesDefaultsSilently) {
    TempFolder dir;
    dir.MakeDir("HxrTransfer.ini");  // a folder where the file should be
    CParamData p;
    const auto report = p.LoadAll(QString::fromStdString(dir / "HxrTransfer.ini"), Options());
    EXPECT_NE(report.file_error, 0);
    EXPECT_EQ(p.system_param.search_timeout, 30);
    EXPECT_EQ(p.auto_comm[1].listen_port, 10001);
}

TEST(SettingsBadInputTest, SaveThatCannotWrite_ReportsAndChangesNothing) {
    TempFolder dir;
    sio_test::ScopedEnv key("HXR_KEY_FILE", dir / "transfer.key");
    dir.Write("blocker", "not a folder");
    CParamData p = LoadText("");
    const ParamSaveResult r = p.SaveAll(QString::fromStdString(dir / "blocker/HxrTransfer.ini"));
    EXPECT_EQ(r.kind, ParamSaveResult::kWrite);
    EXPECT_NE(r.error, 0);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(dir.Read("blocker"), "not a folder");
}

}  // namespace
}  // namespace settingstest
