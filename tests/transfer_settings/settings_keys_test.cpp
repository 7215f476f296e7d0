// Every section, key and default of the settings file, read and written by the blocks.
#include <gtest/gtest.h>

#include <optional>

#include "settings_fixture.h"

namespace settingstest {
namespace {

// What a fresh load of an empty file holds, key by key in walk order.
const std::vector<Row> kDefaults = {
    {"SystemParam/PrevMultiInst", "0"},
    {"SystemParam/MinimizeStart", "0"},
    {"SystemParam/PopupCommState", "1"},
    {"SystemParam/AdjustTime", "1"},
    {"SystemParam/TaskTrayIcon", "0"},
    {"SystemParam/SearchTimeout", "30"},
    {"SystemParam/CommTimeout", "10"},
    {"SystemParam/LogFormat", "0"},
    {"SystemParam/ZP47_Dir", kProgramFolder},
    {"SystemParam/LogDriveType", "2"},
    {"SystemParam/EchoLog", "0"},
    {"SystemParam/EchoLogPort", "9999"},
    {"SystemParam/RemoteAllowList", ""},
    {"SystemParam/RemoteBindAddress", ""},
    {"SystemParam/ResizeWnd", "0"},
    {"SystemParam/DefLanPort", "9004"},
    {"SystemParam/DefRfPort", "65003"},
    {"SystemParam/DefNIPort", "65021"},
    {"SystemParam/TempFolder", ""},
    {"TermInitParam/Enable", "0"},
    {"TermInitParam/SSID", ""},
    {"TermInitParam/HostIP", "0.0.0.0"},
    {"TermInitParam/HostSubnet", "255.255.255.0"},
    {"TermInitParam/HostGateway", "0.0.0.0"},
    {"TermInitParam/TermIP", "0.0.0.0"},
    {"TermInitParam/SendTermIP", "1"},
    {"TermInitParam/Authority", "0"},
    {"TermInitParam/Encrypt", "0"},
    {"TermInitParam/WEP_KeyNo", "0"},
    {"TermInitParam/WEP_KeySize1", "0"},
    {"TermInitParam/WEP_KeyInpMode1", "0"},
    {"TermInitParam/WEP_Key1", ""},
    {"TermInitParam/WEP_KeySize2", "0"},
    {"TermInitParam/WEP_KeyInpMode2", "0"},
    {"TermInitParam/WEP_Key2", ""},
    {"TermInitParam/WEP_KeySize3", "0"},
    {"TermInitParam/WEP_KeyInpMode3", "0"},
    {"TermInitParam/WEP_Key3", ""},
    {"TermInitParam/WEP_KeySize4", "0"},
    {"TermInitParam/WEP_KeyInpMode4", "0"},
    {"TermInitParam/WEP_Key4", ""},
    {"TermInitParam/PSK", ""},
    {"TermInitParam/UserID", ""},
    {"TermInitParam/Password", ""},
    {"TermInitParam/RootCertificate", ""},
    {"TermInitParam/ClientCertificate", ""},
    {"TermInitParam/SecretKey", ""},
    {"TermInitParam/SendDir", kProgramFolder},
    {"TermInitParam/ExistSubSendDir", "0"},
    {"TermInitParam/RecvDir", kProgramFolder},
    {"TermInitParam/PortNum", "0"},
    {"TermInitParam/FolderName", kProgramFolder},
    {"TermInitParam/HTDrv", "1"},
    {"TermInitParam/RetryCount", "3"},
    {"TermInitParam/StopOnErr", "1"},
    {"TermInitParam/IsCompressed", "0"},
    {"TermInitParam/CmdNum", "0"},
    {"FileMainteParam/Enable", "0"},
    {"FileMainteParam/RecvDir", kProgramFolder},
    {"FileMainteParam/HTDrv", "1"},
    {"FileMainteParam/RemoteDir", ""},
    {"FileMainteParam/IsCompressed", "0"},
    {"FileMainteParam/ConfirmDelete", "0"},
    {"FileMainteParam/PortNum", "0"},
    {"TermServerParam/Enable", "0"},
    {"TermServerParam/AutoStartup", "0"},
    {"TermServerParam/ModemModeEnable", "0"},
    {"TermServerParam/AutoExitOnListening", "0"},
    {"TermServerParam/DisableCloseOnListening", "0"},
    {"TermServerParam/SocketServerMode", "1"},
    {"TermServerParam/RecvDir", kProgramFolder},
    {"TermServerParam/SendDir", kProgramFolder},
    {"TermServerParam/ExistSubRecvDir", "0"},
    {"TermServerParam/GetSameFile", "0"},
    {"TermServerParam/ModemMode", "0"},
    {"TermServerParam/PortNum", "0"},
    {"TermServerParam/RetryCount", "3"},
    {"TermServerParam/StopOnErr", "1"},
    {"AutoFileTransParam1/Enable", "0"},
    {"AutoFileTransParam1/Cycle", "0"},
    {"AutoFileTransParam1/WhatEveryDay", "1"},
    {"AutoFileTransParam1/Week", "1"},
    {"AutoFileTransParam1/Day", "1"},
    {"AutoFileTransParam1/StartTime", "1700000000"},
    {"AutoFileTransParam1/OpeningDay", "1700000000"},
    {"AutoFileTransParam1/InputOpeningDay", "1700000000"},
    {"AutoFileTransParam1/RemoteStart", "0"},
    {"AutoFileTransParam1/ListenPort", "10000"},
    {"AutoFileTransParam1/RecvDir", kProgramFolder},
    {"AutoFileTransParam1/SendDir", kProgramFolder},
    {"AutoFileTransParam1/ExistSubRecvDir", "0"},
    {"AutoFileTransParam1/ExistSubSendDir", "0"},
    {"AutoFileTransParam1/GetSameFile", "0"},
    {"AutoFileTransParam1/PortNum", "0"},
    {"AutoFileTransParam1/FolderName", kProgramFolder},
    {"AutoFileTransParam1/HTDrv", "1"},
    {"AutoFileTransParam1/RetryCount", "3"},
    {"AutoFileTransParam1/StopOnErr", "1"},
    {"AutoFileTransParam1/IsCompressed", "0"},
    {"AutoFileTransParam1/CmdNum", "0"},
    {"AutoFileTransParam2/Enable", "0"},
    {"AutoFileTransParam2/Cycle", "0"},
    {"AutoFileTransParam2/WhatEveryDay", "1"},
    {"AutoFileTransParam2/Week", "1"},
    {"AutoFileTransParam2/Day", "1"},
    {"AutoFileTransParam2/StartTime", "1700000000"},
    {"AutoFileTransParam2/OpeningDay", "1700000000"},
    {"AutoFileTransParam2/InputOpeningDay", "1700000000"},
    {"AutoFileTransParam2/RemoteStart", "0"},
    {"AutoFileTransParam2/ListenPort", "10001"},
    {"AutoFileTransParam2/RecvDir", kProgramFolder},
    {"AutoFileTransParam2/SendDir", kProgramFolder},
    {"AutoFileTransParam2/ExistSubRecvDir", "0"},
    {"AutoFileTransParam2/ExistSubSendDir", "0"},
    {"AutoFileTransParam2/GetSameFile", "0"},
    {"AutoFileTransParam2/PortNum", "0"},
    {"AutoFileTransParam2/FolderName", kProgramFolder},
    {"AutoFileTransParam2/HTDrv", "1"},
    {"AutoFileTransParam2/RetryCount", "3"},
    {"AutoFileTransParam2/StopOnErr", "1"},
    {"AutoFileTransParam2/IsCompressed", "0"},
    {"AutoFileTransParam2/CmdNum", "0"},
    {"TestMode/TestMode", "0"},
};

// A Windows-form file with every key, each as the save writes it, and what the model holds
// after reading it. A key without file text is not stored and keeps the block's value.
struct KeyLine {
    std::string section;
    std::string key;
    std::optional<std::string> file;
    std::string held;
};

// clang-format off
const std::vector<KeyLine> kEveryKey = {
    {"SystemParam", "PrevMultiInst", "1", "1"},
    {"SystemParam", "MinimizeStart", "1", "1"},
    {"SystemParam", "PopupCommState", "0", "0"},
    {"SystemParam", "AdjustTime", "0", "0"},
    {"SystemParam", "TaskTrayIcon", "1", "1"},
    {"SystemParam", "SearchTimeout", "45", "45"},
    {"SystemParam", "CommTimeout", "20", "20"},
    {"SystemParam", "LogFormat", "1", "1"},
    {"SystemParam", "ZP47_Dir", "C:\\ZP47\\", "C:\\ZP47\\"},
    {"SystemParam", "LogDriveType", "2", "2"},
    {"SystemParam", "EchoLog", "1", "1"},
    {"SystemParam", "EchoLogPort", "9100", "9100"},
    {"SystemParam", "RemoteAllowList", "127.0.0.2, ::1/128", "127.0.0.2, ::1/128"},
    {"SystemParam", "RemoteBindAddress", "127.0.0.3", "127.0.0.3"},
    {"SystemParam", "ResizeWnd", "1", "1"},
    {"SystemParam", "DefLanPort", "9005", "9005"},
    {"SystemParam", "DefRfPort", "65004", "65004"},
    {"SystemParam", "DefNIPort", "65535", "65535"},
    {"SystemParam", "TempFolder", "/var/tmp/hxr/", "/var/tmp/hxr/"},
    {"TermInitParam", "Enable", "1", "1"},
    {"TermInitParam", "SSID", "wlan-a", "wlan-a"},
    {"TermInitParam", "HostIP", "192.168.1.2", "192.168.1.2"},
    {"TermInitParam", "HostSubnet", "255.255.0.0", "255.255.0.0"},
    {"TermInitParam", "HostGateway", "192.168.1.1", "192.168.1.1"},
    {"TermInitParam", "TermIP", "192.168.1.50", "192.168.1.50"},
    {"TermInitParam", "SendTermIP", "0", "0"},
    {"TermInitParam", "Authority", "2", "2"},
    {"TermInitParam", "Encrypt", "3", "3"},
    {"TermInitParam", "WEP_KeyNo", "2", "2"},
    {"TermInitParam", "WEP_KeySize1", "1", "1"},
    {"TermInitParam", "WEP_KeyInpMode1", "1", "1"},
    {"TermInitParam", "WEP_Key1", "", ""},
    {"TermInitParam", "WEP_KeySize2", "2", "2"},
    {"TermInitParam", "WEP_KeyInpMode2", "0", "0"},
    {"TermInitParam", "WEP_Key2", "", ""},
    {"TermInitParam", "WEP_KeySize3", "1", "1"},
    {"TermInitParam", "WEP_KeyInpMode3", "1", "1"},
    {"TermInitParam", "WEP_Key3", "", ""},
    {"TermInitParam", "WEP_KeySize4", "2", "2"},
    {"TermInitParam", "WEP_KeyInpMode4", "0", "0"},
    {"TermInitParam", "WEP_Key4", "", ""},
    {"TermInitParam", "PSK", "", ""},
    {"TermInitParam", "UserID", "user1", "user1"},
    {"TermInitParam", "Password", "", ""},
    {"TermInitParam", "RootCertificate", "C:\\certs\\root.pem", "C:\\certs\\root.pem"},
    {"TermInitParam", "ClientCertificate", "/etc/ssl/client.pem", "/etc/ssl/client.pem"},
    {"TermInitParam", "SecretKey", "/etc/ssl/client.key", "/etc/ssl/client.key"},
    {"TermInitParam", "SendDir", "/data/init/send/", "/data/init/send/"},
    {"TermInitParam", "ExistSubSendDir", "1", "1"},
    {"TermInitParam", "RecvDir", "/data/init/recv/", "/data/init/recv/"},
    {"TermInitParam", "PortNum", "1", "1"},
    {"TermInitParam", "Port0", "COM1", "COM1"},
    {"TermInitParam", "Select0", "1", "1"},
    {"TermInitParam", "CradleType0", "2", "2"},
    {"TermInitParam", "PortNo0", "1", "1"},
    {"TermInitParam", "TermIP0", "", ""},
    {"TermInitParam", "FolderName", "/data/init/", "/data/init/"},
    {"TermInitParam", "HTDrv", "2", "2"},
    {"TermInitParam", "RetryCount", "5", "5"},
    {"TermInitParam", "StopOnErr", "0", "0"},
    {"TermInitParam", "IsCompressed", "1", "1"},
    {"TermInitParam", "CmdNum", "1", "1"},
    {"TermInitParam", "Cmd0", "0", "0"},
    {"TermInitParam", "LocalFileName0", "param.dat", "param.dat"},
    {"TermInitParam", "RemoteFileName0", "\\RamDisk\\param.dat", "\\RamDisk\\param.dat"},
    {"TermInitParam", "NewFile0", "", ""},
    {"FileMainteParam", "Enable", "1", "1"},
    {"FileMainteParam", "RecvDir", "/data/manual/", "/data/manual/"},
    {"FileMainteParam", "HTDrv", "3", "3"},
    {"FileMainteParam", "RemoteDir", "\\RamDisk\\", "\\RamDisk\\"},
    {"FileMainteParam", "IsCompressed", "1", "1"},
    {"FileMainteParam", "ConfirmDelete", "1", "1"},
    {"FileMainteParam", "PortNum", "1", "1"},
    {"FileMainteParam", "Port0", "USB(COM4)", "USB(COM4)"},
    {"FileMainteParam", "Select0", "1", "1"},
    {"FileMainteParam", "CradleType0", "1", "1"},
    {"FileMainteParam", "PortNo0", "4", "4"},
    {"FileMainteParam", "TermIP0", "", ""},
    {"TermServerParam", "Enable", "1", "1"},
    {"TermServerParam", "AutoStartup", "1", "1"},
    {"TermServerParam", "ModemModeEnable", "1", "1"},
    {"TermServerParam", "AutoExitOnListening", "1", "1"},
    {"TermServerParam", "DisableCloseOnListening", "1", "1"},
    {"TermServerParam", "SocketServerMode", "0", "0"},
    {"TermServerParam", "RecvDir", "/data/listen/recv/", "/data/listen/recv/"},
    {"TermServerParam", "SendDir", "/data/listen/send/", "/data/listen/send/"},
    {"TermServerParam", "ExistSubRecvDir", "1", "1"},
    {"TermServerParam", "GetSameFile", "2", "2"},
    {"TermServerParam", "ModemMode", "1", "1"},
    {"TermServerParam", "PortNum", "2", "2"},
    {"TermServerParam", "Port0", "COM2", "COM2"},
    {"TermServerParam", "Select0", "1", "1"},
    {"TermServerParam", "CradleType0", "2", "2"},
    {"TermServerParam", "PortNo0", "2", "2"},
    {"TermServerParam", "TermIP0", "", ""},
    {"TermServerParam", "Port1", "MODEM(COM3)", "MODEM(COM3)"},
    {"TermServerParam", "Select1", "0", "0"},
    {"TermServerParam", "CradleType1", "12", "12"},
    {"TermServerParam", "PortNo1", "3", "3"},
    {"TermServerParam", "TermIP1", "", ""},
    {"TermServerParam", "RetryCount", std::nullopt, "3"},
    {"TermServerParam", "StopOnErr", std::nullopt, "1"},
    {"AutoFileTransParam1", "Enable", "1", "1"},
    {"AutoFileTransParam1", "Cycle", "2", "2"},
    {"AutoFileTransParam1", "WhatEveryDay", "3", "3"},
    {"AutoFileTransParam1", "Week", "127", "127"},
    {"AutoFileTransParam1", "Day", "15", "15"},
    {"AutoFileTransParam1", "StartTime", "-1", "4294967295"},
    {"AutoFileTransParam1", "OpeningDay", "1600000000", "1600000000"},
    {"AutoFileTransParam1", "InputOpeningDay", "-2000000000", "2294967296"},
    {"AutoFileTransParam1", "RemoteStart", "1", "1"},
    {"AutoFileTransParam1", "ListenPort", "10100", "10100"},
    {"AutoFileTransParam1", "RecvDir", "/data/auto1/recv/", "/data/auto1/recv/"},
    {"AutoFileTransParam1", "SendDir", "/data/auto1/send/", "/data/auto1/send/"},
    {"AutoFileTransParam1", "ExistSubRecvDir", "1", "1"},
    {"AutoFileTransParam1", "ExistSubSendDir", "1", "1"},
    {"AutoFileTransParam1", "GetSameFile", "1", "1"},
    {"AutoFileTransParam1", "PortNum", "1", "1"},
    {"AutoFileTransParam1", "Port0", "192.168.0.9", "192.168.0.9"},
    {"AutoFileTransParam1", "Select0", "1", "1"},
    {"AutoFileTransParam1", "CradleType0", "3", "3"},
    {"AutoFileTransParam1", "PortNo0", "9004", "9004"},
    {"AutoFileTransParam1", "TermIP0", "192.168.0.9", "192.168.0.9"},
    {"AutoFileTransParam1", "FolderName", "/data/auto1/", "/data/auto1/"},
    {"AutoFileTransParam1", "HTDrv", "0", "0"},
    {"AutoFileTransParam1", "RetryCount", "0", "0"},
    {"AutoFileTransParam1", "StopOnErr", "0", "0"},
    {"AutoFileTransParam1", "IsCompressed", "1", "1"},
    {"AutoFileTransParam1", "CmdNum", "2", "2"},
    {"AutoFileTransParam1", "Cmd0", "1", "1"},
    {"AutoFileTransParam1", "LocalFileName0", "", ""},
    {"AutoFileTransParam1", "RemoteFileName0", "\\RamDisk\\up.dat", "\\RamDisk\\up.dat"},
    {"AutoFileTransParam1", "NewFile0", "", ""},
    {"AutoFileTransParam1", "Cmd1", "3", "3"},
    {"AutoFileTransParam1", "LocalFileName1", "", ""},
    {"AutoFileTransParam1", "RemoteFileName1", "\\RamDisk\\up.dat", "\\RamDisk\\up.dat"},
    {"AutoFileTransParam1", "NewFile1", "", ""},
    {"AutoFileTransParam2", "Enable", "0", "0"},
    {"AutoFileTransParam2", "Cycle", "1", "1"},
    {"AutoFileTransParam2", "WhatEveryDay", "6", "6"},
    {"AutoFileTransParam2", "Week", "65", "65"},
    {"AutoFileTransParam2", "Day", "31", "31"},
    {"AutoFileTransParam2", "StartTime", "0", "0"},
    {"AutoFileTransParam2", "OpeningDay", "0", "0"},
    {"AutoFileTransParam2", "InputOpeningDay", "0", "0"},
    {"AutoFileTransParam2", "RemoteStart", "0", "0"},
    {"AutoFileTransParam2", "ListenPort", "10001", "10001"},
    {"AutoFileTransParam2", "RecvDir", "/data/auto2/recv/", "/data/auto2/recv/"},
    {"AutoFileTransParam2", "SendDir", "/data/auto2/send/", "/data/auto2/send/"},
    {"AutoFileTransParam2", "ExistSubRecvDir", "0", "0"},
    {"AutoFileTransParam2", "ExistSubSendDir", "1", "1"},
    {"AutoFileTransParam2", "GetSameFile", "2", "2"},
    {"AutoFileTransParam2", "PortNum", "0", "0"},
    {"AutoFileTransParam2", "FolderName", "/data/auto2/", "/data/auto2/"},
    {"AutoFileTransParam2", "HTDrv", "5", "5"},
    {"AutoFileTransParam2", "RetryCount", "9", "9"},
    {"AutoFileTransParam2", "StopOnErr", "1", "1"},
    {"AutoFileTransParam2", "IsCompressed", "0", "0"},
    {"AutoFileTransParam2", "CmdNum", "0", "0"},
    {"TestMode", "TestMode", "1", "1"},
};
// clang-format on

std::string EveryKeyFile() {
    std::string text = "; settings of the transfer application\r\n";
    std::string section;
    for (const KeyLine& k : kEveryKey) {
        if (k.section != section) {
            section = k.section;
            text += "[" + section + "]\r\n";
        }
        if (k.file) text += k.key + "=" + *k.file + "\r\n";
    }
    return text;
}

class SettingsKeysTest : public ::testing::Test {
  protected:
    std::string Save(CParamData& p) {
        const hxr::transfer::ParamSaveResult r = p.SaveAll(QString::fromStdString(path_));
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return dir_.Read("HxrTransfer.ini");
    }
    CParamData LoadFile(const ParamLoadOptions& options = Options()) {
        CParamData p;
        p.LoadAll(QString::fromStdString(path_), options);
        return p;
    }

    TempFolder dir_;
    std::string path_ = dir_ / "HxrTransfer.ini";
    sio_test::ScopedEnv key_{"HXR_KEY_FILE", dir_ / "transfer.key"};
};

TEST_F(SettingsKeysTest, EmptyFile_EveryKeyTakesItsDefault) {
    CParamData p = LoadText("");
    EXPECT_EQ(Rows(p), kDefaults);
}

TEST_F(SettingsKeysTest, EveryKey_ReadAsSpelledInBlockOrder) {
    CParamData p = LoadText(EveryKeyFile());
    std::vector<Row> expected;
    for (const KeyLine& k : kEveryKey) expected.push_back({k.section + "/" + k.key, k.held});
    EXPECT_EQ(Rows(p), expected);
}

TEST_F(SettingsKeysTest, SaveOfUnchangedValues_KeepsEveryByte) {
    const std::string before_save = EveryKeyFile();
    dir_.Write("HxrTransfer.ini", before_save);
    CParamData p = LoadFile();
    EXPECT_EQ(Save(p), before_save);
}

TEST_F(SettingsKeysTest, SaveThenLoad_GivesEveryStoredValueBack) {
    CParamData p = LoadText("");
    FillStoredKeys(p);
    Save(p);
    CParamData back = LoadFile(Options(false, 12345));
    EXPECT_EQ(Rows(back), Rows(p));
    EXPECT_EQ(back.test_mode, 0) << "TestMode is never written";
}

TEST_F(SettingsKeysTest, LogDriveType_AnyStoredValueIsTwo) {
    for (const char* stored : {"0", "1", "3", "-1", ""}) {
        dir_.Write("HxrTransfer.ini",
                   Crlf({"[SystemParam]", std::string("LogDriveType=") + stored}));
        CParamData p = LoadFile();
        EXPECT_EQ(p.system_param.log_drive_type, 2) << stored;
        const std::string saved = Save(p);
        EXPECT_NE(saved.find("\r\nLogDriveType=2\r\n"), std::string::npos) << saved;
    }
}

TEST_F(SettingsKeysTest, TimesAfter2038_WrittenSignedReadUnsigned) {
    constexpr uint32_t kLate = 0xF0000000u;  // in 2097
    CParamData p = LoadText("", Options(false, kLate));
    EXPECT_EQ(p.auto_comm[0].start_time, kLate);
    p.auto_comm[1].opening_day = 0x80000000u;  // the first second past 2038-01-19
    const std::string saved = Save(p);
    EXPECT_NE(saved.find("\r\nStartTime=-268435456\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nOpeningDay=-2147483648\r\n"), std::string::npos);
    CParamData back = LoadFile(Options(false, 1));
    EXPECT_EQ(back.auto_comm[0].start_time, kLate);
    EXPECT_EQ(back.auto_comm[1].opening_day, 0x80000000u);
}

TEST_F(SettingsKeysTest, ServiceMode_SixUserKeysNeitherReadNorWritten) {
    const std::string stored = Crlf({
        "[SystemParam]",
        "PrevMultiInst=1",
        "MinimizeStart=1",
        "PopupCommState=1",
        "TaskTrayIcon=1",
        "ZP47_Dir=C:\\ZP47\\",
        "ResizeWnd=1",
        "SearchTimeout=45",
        "AdjustTime=0",
    });
    dir_.Write("HxrTransfer.ini", stored);
    CParamData p = LoadFile(Options(true));
    const CSystemParam& s = p.system_param;
    EXPECT_EQ(s.prev_multi_inst, 0);
    EXPECT_EQ(s.minimize_start, 0);
    EXPECT_EQ(s.popup_comm_state, 0);
    EXPECT_EQ(s.task_tray_icon, 0);
    EXPECT_EQ(s.zp47_dir, QString());
    EXPECT_EQ(s.resize_wnd, 0);
    EXPECT_EQ(s.search_timeout, 45);
    EXPECT_EQ(s.adjust_time, 0);

    p.system_param.search_timeout = 50;
    p.system_param.minimize_start = 1;  // held, but not this mode's to write
    const std::string saved = Save(p);
    for (const char* line : {"PrevMultiInst=1", "MinimizeStart=1", "PopupCommState=1",
                             "TaskTrayIcon=1", "ZP47_Dir=C:\\ZP47\\", "ResizeWnd=1"}) {
        EXPECT_NE(saved.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
    }
    EXPECT_NE(saved.find("\r\nSearchTimeout=50\r\n"), std::string::npos);

    // A file without them does not get them from a service save.
    dir_.Write("HxrTransfer.ini", Crlf({"[SystemParam]", "SearchTimeout=45"}));
    CParamData fresh = LoadFile(Options(true));
    const plat::ini::ProfileDocument doc = plat::ini::ProfileDocument::Parse(Save(fresh));
    for (const char* key : {"PrevMultiInst", "MinimizeStart", "PopupCommState", "TaskTrayIcon",
                            "ZP47_Dir", "ResizeWnd"}) {
        EXPECT_FALSE(doc.Get("SystemParam", key)) << key;
    }
    EXPECT_TRUE(doc.Get("SystemParam", "AdjustTime"));
}

TEST_F(SettingsKeysTest, KeysOutsideABlock_NeitherReadNorWrittenNorRemoved) {
    const std::vector<std::string> lines = {
        "; written by hand",
        "[FileMainteParam]",
        "RetryCount=7",
        "StopOnErr=0",
        "SendDir=C:\\elsewhere\\",
        "CmdNum=2",
        "Cmd0=1",
        "Unknown=kept as it is",
        "[TermServerParam]",
        "RetryCount=9",
        "StopOnErr=0",
        "IsCompressed=1",
        "ExistSubSendDir=1",
        "[SystemParam]",
        "TempFolder=/var/tmp/hxr/",
        "[TestMode]",
        "TestMode=1",
        "[SomebodyElse]",
        "Key=value",
    };
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    dir_.Write("HxrTransfer.ini", text);
    CParamData p = LoadFile();
    EXPECT_EQ(p.listen.retry_count, 3);
    EXPECT_EQ(p.listen.stop_on_err, 1);
    EXPECT_EQ(p.listen.is_compressed, 0);
    EXPECT_EQ(p.listen.exist_sub_send_dir, 0);
    EXPECT_EQ(p.manual.retry_count, 3);
    EXPECT_EQ(p.manual.stop_on_err, 1);
    EXPECT_EQ(p.manual.send_dir, QString());
    EXPECT_TRUE(p.manual.commands.empty());
    EXPECT_EQ(p.system_param.temp_folder, QStringLiteral("/var/tmp/hxr/"));
    EXPECT_EQ(p.test_mode, 1);

    p.listen.retry_count = 0;  // a run could not change what the file holds either
    p.system_param.temp_folder = QStringLiteral("/elsewhere/");
    p.test_mode = 0;
    const std::string saved = Save(p);
    EXPECT_EQ(saved.rfind("; written by hand\r\n[FileMainteParam]\r\nRetryCount=7\r\n", 0), 0u);
    for (const std::string& l : lines) {
        EXPECT_NE(saved.find(l + "\r\n"), std::string::npos) << l;
    }
    const plat::ini::ProfileDocument doc = plat::ini::ProfileDocument::Parse(saved);
    for (const char* key : {"CmdNum", "HTDrv", "FolderName", "IsCompressed", "ExistSubSendDir"}) {
        const bool in_fixture =
            std::string(key) == "IsCompressed" || std::string(key) == "ExistSubSendDir";
        EXPECT_EQ(doc.Get("TermServerParam", key).has_value(), in_fixture) << key;
    }
    EXPECT_EQ(doc.GetString("FileMainteParam", "SendDir", "?"), "C:\\elsewhere\\");
}

TEST_F(SettingsKeysTest, ResetOfOneAutomaticSetting) {
    CParamData p = LoadText(EveryKeyFile());
    const std::vector<Row> second_before = [&] {
        std::vector<Row> rows;
        for (const Row& r : Rows(p)) {
            if (r.key.rfind("AutoFileTransParam2/", 0) == 0) rows.push_back(r);
        }
        return rows;
    }();
    p.ResetAuto(0, 777);
    const CAutoCommParam& a = p.auto_comm[0];
    const std::vector<Row> rows = Rows(p);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Enable", "0"},
        {"Cycle", "0"},
        {"WhatEveryDay", "1"},
        {"Week", "1"},
        {"Day", "1"},
        {"StartTime", "0"},
        {"OpeningDay", "0"},
        {"InputOpeningDay", "777"},
        {"RemoteStart", "0"},
        {"ListenPort", "10000"},
        {"RecvDir", kProgramFolder},
        {"SendDir", kProgramFolder},
        {"FolderName", kProgramFolder},
        {"ExistSubRecvDir", "0"},
        {"ExistSubSendDir", "0"},
        {"GetSameFile", "0"},
        {"HTDrv", "1"},
        {"RetryCount", "3"},
        {"StopOnErr", "1"},
        {"IsCompressed", "0"},
        {"CmdNum", "0"},
        {"PortNum", "1"},
        {"Select0", "0"},
        {"Port0", "192.168.0.9"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(Value(rows, "AutoFileTransParam1/" + key), value) << key;
    }
    EXPECT_TRUE(a.commands.empty());
    std::vector<Row> second_after;
    for (const Row& r : rows) {
        if (r.key.rfind("AutoFileTransParam2/", 0) == 0) second_after.push_back(r);
    }
    EXPECT_EQ(second_after, second_before);
}

TEST_F(SettingsKeysTest, RememberedSubfolderPair_FollowsLoadAndSave) {
    dir_.Write("HxrTransfer.ini", EveryKeyFile());
    CParamData p = LoadFile();
    CAutoCommParam& a = p.auto_comm[1];
    EXPECT_EQ(a.saved_exist_sub_send_dir, 1);
    EXPECT_EQ(a.saved_exist_sub_recv_dir, 0);
    a.exist_sub_send_dir = 0;
    a.exist_sub_recv_dir = 1;
    EXPECT_EQ(a.saved_exist_sub_send_dir, 1) << "changed since the last save";
    Save(p);
    EXPECT_EQ(a.saved_exist_sub_send_dir, 0);
    EXPECT_EQ(a.saved_exist_sub_recv_dir, 1);
}

}  // namespace
}  // namespace settingstest
