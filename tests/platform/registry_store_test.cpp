#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using plat::reg::Document;
using plat::reg::Root;
using plat::reg::Value;

namespace {

std::vector<std::string> P(std::string_view path) {
    return *plat::reg::SplitKeyPath(path);
}

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

const char kSample[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; kept as it is\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veldane\\HX\\HX-RPA1_RPB1]\r\n"
    "\"LCID\"=dword:00000804\r\n"
    "\"Path\"=\"C:\\\\Program Files\\\\HX \\\"quoted\\\"\"\r\n"
    "@=\"default text\"\r\n"
    "\"Blob\"=hex:01,02,ff\r\n"
    "\"Multi\"=hex(7):41,00,00,00,\\\r\n"
    "  42,00,00,00,00,00\r\n"
    "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\r\n"
    "\"Odd\"=qword:1234\r\n"
    "\"Gone\"=-\r\n"
    "\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed]\r\n"
    "\r\n"
    "[HKEY_CURRENT_CONFIG\\Whatever]\r\n"
    "\"Hidden\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n"
    "\"ttyACM0\"=\"COM5\"\r\n";

TEST(RegistryDocument, ReadsEveryDataForm) {
    Document d = Document::Parse(kSample);
    auto key = P("SOFTWARE\\Veldane\\HX\\HX-RPA1_RPB1");
    Value v;
    ASSERT_EQ(d.Query(Root::kLocalMachine, key, "LCID", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsDword(), 0x804u);
    ASSERT_EQ(d.Query(Root::kLocalMachine, key, "Path", &v), plat::reg::kOk);
    EXPECT_EQ(v.type, plat::reg::kTypeString);
    EXPECT_EQ(v.AsString(), "C:\\Program Files\\HX \"quoted\"");
    EXPECT_EQ(v.data.back(), 0);
    ASSERT_EQ(d.Query(Root::kLocalMachine, key, "", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsString(), "default text");
    ASSERT_EQ(d.Query(Root::kLocalMachine, key, "Blob", &v), plat::reg::kOk);
    EXPECT_EQ(v.type, plat::reg::kTypeBinary);
    EXPECT_EQ(v.data, Bytes({1, 2, 0xff}));
    ASSERT_EQ(d.Query(Root::kLocalMachine, key, "Multi", &v), plat::reg::kOk);
    EXPECT_EQ(v.type, plat::reg::kTypeMultiString);
    EXPECT_EQ(v.data, Bytes({0x41, 0, 0, 0, 0x42, 0, 0, 0, 0, 0}));
    ASSERT_EQ(d.Query(Root::kLocalMachine, key, "Quad", &v), plat::reg::kOk);
    EXPECT_EQ(v.type, plat::reg::kTypeQword);
    EXPECT_EQ(v.data.size(), 8u);
    // Kept, but not decodable; a deletion line is no value at all.
    EXPECT_EQ(d.Query(Root::kLocalMachine, key, "Odd", &v), plat::reg::kInvalidData);
    EXPECT_EQ(d.Query(Root::kLocalMachine, key, "Gone", &v), plat::reg::kNotFound);
    ASSERT_EQ(d.Query(Root::kLocalMachine, P("HARDWARE\\DEVICEMAP\\SERIALCOMM"), "ttyACM0", &v),
              plat::reg::kOk);
    EXPECT_EQ(v.AsString(), "COM5");
}

TEST(RegistryDocument, NamesCompareWithoutCaseAndKeepTheirCase) {
    Document d = Document::Parse(kSample);
    Value v;
    EXPECT_EQ(d.Query(Root::kLocalMachine, P("software\\VELDANE\\hx\\hx-rpa1_rpb1"), "lcid", &v),
              plat::reg::kOk);
    EXPECT_EQ(v.AsDword(), 0x804u);
    EXPECT_EQ(d.SubKeys(Root::kLocalMachine, P("SOFTWARE")), std::vector<std::string>{"Veldane"});
    EXPECT_TRUE(d.KeyExists(Root::kLocalMachine, P("SOFTWARE\\VELDANE")));  // implied by a sub-key
    EXPECT_FALSE(d.KeyExists(Root::kCurrentUser, P("SOFTWARE\\VELDANE")));
    EXPECT_EQ(d.SubKeys(Root::kLocalMachine, {}),
              (std::vector<std::string>{"SOFTWARE", "HARDWARE"}));

    ASSERT_EQ(
        d.SetDword(Root::kLocalMachine, P("SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1"), "lcid", 1041),
        plat::reg::kOk);
    std::string out = d.Serialize();
    EXPECT_NE(out.find("\"LCID\"=dword:00000411\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("lcid"), std::string::npos);
}

TEST(RegistryDocument, WritesBackExactlyWhatItRead) {
    const std::string crlf = kSample;
    EXPECT_EQ(Document::Parse(crlf).Serialize(), crlf);
    std::string lf;
    for (char c : crlf) {
        if (c != '\r') lf += c;
    }
    EXPECT_EQ(Document::Parse(lf).Serialize(), lf);
    const std::string bom = "\xEF\xBB\xBF" + lf;
    EXPECT_EQ(Document::Parse(bom).Serialize(), bom);
}

TEST(RegistryDocument, ChangesKeepLinesItDoesNotUnderstand) {
    Document d = Document::Parse(kSample);
    auto key = P("SOFTWARE\\Veldane\\HX\\HX-RPA1_RPB1");
    ASSERT_EQ(d.SetString(Root::kLocalMachine, key, "New", "a\\b\"c"), plat::reg::kOk);
    ASSERT_EQ(d.DeleteValue(Root::kLocalMachine, key, "blob"), plat::reg::kOk);
    ASSERT_EQ(d.SetDword(Root::kCurrentUser, P("Software\\HX"), "Count", 7), plat::reg::kOk);
    std::string out = d.Serialize();
    for (const char* kept : {"; kept as it is\r\n", "\"Odd\"=qword:1234\r\n", "\"Gone\"=-\r\n",
                             "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed]\r\n",
                             "[HKEY_CURRENT_CONFIG\\Whatever]\r\n\"Hidden\"=dword:00000001\r\n",
                             "\"Multi\"=hex(7):41,00,00,00,\\\r\n  42,00,00,00,00,00\r\n"}) {
        EXPECT_NE(out.find(kept), std::string::npos) << kept;
    }
    EXPECT_EQ(out.find("Blob"), std::string::npos);
    EXPECT_NE(out.find("\"New\"=\"a\\\\b\\\"c\"\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\n\r\n[HKEY_CURRENT_USER\\Software\\HX]\r\n\"Count\"=dword:00000007\r\n"),
              std::string::npos)
        << out;

    Document again = Document::Parse(out);
    Value v;
    ASSERT_EQ(again.Query(Root::kLocalMachine, key, "NEW", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsString(), "a\\b\"c");
    ASSERT_EQ(again.Query(Root::kCurrentUser, P("software\\hx"), "count", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsDword(), 7u);
}

TEST(RegistryDocument, BinaryValuesRoundTripThroughTheHexForms) {
    Document d;
    std::vector<uint8_t> big(100);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(d.SetBinary(Root::kClassesRoot, P("CLSID\\X"), "Big", 3, big), plat::reg::kOk);
    ASSERT_EQ(d.SetBinary(Root::kClassesRoot, P("CLSID\\X"), "Empty", 0x2a, {}), plat::reg::kOk);
    Document again = Document::Parse(d.Serialize());
    Value v;
    ASSERT_EQ(again.Query(Root::kClassesRoot, P("CLSID\\X"), "Big", &v), plat::reg::kOk);
    EXPECT_EQ(v.type, 3u);
    EXPECT_EQ(v.data, big);
    ASSERT_EQ(again.Query(Root::kClassesRoot, P("CLSID\\X"), "Empty", &v), plat::reg::kOk);
    EXPECT_EQ(v.type, 0x2au);
    EXPECT_TRUE(v.data.empty());
    EXPECT_EQ(d.Serialize().rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
}

TEST(RegistryDocument, ReadsAndKeepsUtf16WithMark) {
    // "Name"="日本" under HKLM\A, as a UTF-16LE export with its mark.
    std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n"
        u"\"Name\"=\"\u65e5\u672c\"\r\n\"D\"=dword:0000000a\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    Document d = Document::Parse(bytes);
    Value v;
    ASSERT_EQ(d.Query(Root::kLocalMachine, P("A"), "Name", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsString(), "\xE6\x97\xA5\xE6\x9C\xAC");
    ASSERT_EQ(d.Query(Root::kLocalMachine, P("A"), "D", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsDword(), 10u);
    EXPECT_EQ(d.Serialize(), bytes);
}

struct MalformedCase {
    const char* name;
    const char* line;
};

TEST(RegistryDocument, SkipsBadLinesAndKeepsTheRest) {
    const MalformedCase cases[] = {
        {"unterminated header", "[HKEY_LOCAL_MACHINE\\A"},
        {"unterminated name", "\"x=dword:1"},
        {"no equals", "\"x\" dword:1"},
        {"empty data", "\"x\"="},
        {"bad dword", "\"x\"=dword:zz"},
        {"long dword", "\"x\"=dword:123456789"},
        {"unterminated string", "\"x\"=\"abc"},
        {"text after string", "\"x\"=\"abc\" junk"},
        {"bad hex", "\"x\"=hex:1,2g"},
        {"three-digit hex", "\"x\"=hex:123"},
        {"double comma", "\"x\"=hex:01,,02"},
        {"bad hex type", "\"x\"=hex(zz):01"},
        {"hex type without colon", "\"x\"=hex(2)01"},
        {"continuation into a value line", "\"x\"=hex:01,\\"},
        {"binary junk", "\x80\xff\xfe\x01"},
    };
    for (const auto& c : cases) {
        std::string file =
            std::string("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n") +
            c.line + "\n\"ok\"=dword:00000005\n";
        Document d = Document::Parse(file);
        Value v;
        EXPECT_EQ(d.Query(Root::kLocalMachine, P("A"), "ok", &v), plat::reg::kOk) << c.name;
        EXPECT_EQ(v.AsDword(), 5u) << c.name;
        EXPECT_NE(d.Query(Root::kLocalMachine, P("A"), "x", &v), plat::reg::kOk) << c.name;
        EXPECT_EQ(d.Serialize(), file) << c.name;
    }
}

TEST(RegistryDocument, SectionsItCannotPlaceHideTheirValues) {
    for (const char* header :
         {"[HKLM\\A]", "[HKEY_LOCAL_MACHINE\\\\A]", "[HKEY_LOCAL_MACHINE\\A\\]",
          "[HKEY_LOCAL_MACHINE\\]", "[]", "[-HKEY_LOCAL_MACHINE\\A]"}) {
        std::string file =
            std::string("Windows Registry Editor Version 5.00\n") + header + "\n\"v\"=dword:1\n";
        Document d = Document::Parse(file);
        EXPECT_FALSE(d.KeyExists(Root::kLocalMachine, P("A"))) << header;
        EXPECT_EQ(d.Serialize(), file) << header;
    }
    // Nothing before the first section is a value, and a file without a header gets one.
    Document d = Document::Parse("\"v\"=dword:1\n[HKEY_USERS\\S]\n\"w\"=dword:2\n");
    Value v;
    EXPECT_EQ(d.Query(Root::kUsers, P("S"), "w", &v), plat::reg::kOk);
    EXPECT_EQ(
        d.Serialize(),
        "Windows Registry Editor Version 5.00\n\"v\"=dword:1\n[HKEY_USERS\\S]\n\"w\"=dword:2\n");
}

TEST(RegistryDocument, RepeatedKeysAndValuesAreOne) {
    Document d = Document::Parse(
        "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n[hkey_local_machine\\a]\n\"V\"=dword:2\n\"w\"="
        "\"x\"\n");
    Value v;
    ASSERT_EQ(d.Query(Root::kLocalMachine, P("A"), "v", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsDword(), 2u);  // the later line wins, as on import
    EXPECT_EQ(d.ValueNames(Root::kLocalMachine, P("A")), (std::vector<std::string>{"V", "w"}));
    EXPECT_EQ(d.DeleteValue(Root::kLocalMachine, P("A"), "v"), plat::reg::kOk);
    EXPECT_EQ(d.Query(Root::kLocalMachine, P("A"), "v", &v), plat::reg::kNotFound);
}

TEST(RegistryDocument, KeysAreCreatedAndDeletedWithTheirSubKeys) {
    Document d;
    d.CreateKey(Root::kLocalMachine, P("A\\B"));
    ASSERT_EQ(d.SetDword(Root::kLocalMachine, P("A\\B\\C"), "x", 1), plat::reg::kOk);
    ASSERT_EQ(d.SetDword(Root::kLocalMachine, P("A2"), "x", 1), plat::reg::kOk);
    EXPECT_TRUE(d.KeyExists(Root::kLocalMachine, P("A\\B")));
    EXPECT_EQ(d.DeleteKey(Root::kLocalMachine, P("a")), plat::reg::kOk);
    EXPECT_FALSE(d.KeyExists(Root::kLocalMachine, P("A\\B\\C")));
    EXPECT_TRUE(d.KeyExists(Root::kLocalMachine, P("A2")));
    EXPECT_EQ(d.DeleteKey(Root::kLocalMachine, P("A")), plat::reg::kNotFound);
    EXPECT_EQ(d.DeleteKey(Root::kLocalMachine, {}), plat::reg::kInvalidParameter);
    EXPECT_EQ(d.DeleteValue(Root::kLocalMachine, P("A2"), "y"), plat::reg::kNotFound);
    EXPECT_EQ(d.SetString(Root::kLocalMachine, P("A2"), "s", "two\nlines"),
              plat::reg::kInvalidParameter);
    EXPECT_FALSE(plat::reg::SplitKeyPath("A\\\\B"));
    EXPECT_FALSE(plat::reg::SplitKeyPath("\\A"));
    EXPECT_FALSE(plat::reg::SplitKeyPath("A\\"));
}

// The file store, with HXR_REGISTRY pointing into a fresh folder.
class RegistryStore : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hxr_reg_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "sub" / "registry.reg";
        ::setenv("HXR_REGISTRY", file_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("HXR_REGISTRY");
        fs::remove_all(dir_);
    }
    std::string ReadFile() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    fs::path file_;
};

TEST_F(RegistryStore, WritesCreateTheFolderAndLeaveNoTemporaryFiles) {
    plat::reg::Key key;
    EXPECT_EQ(plat::reg::OpenKey(Root::kLocalMachine, "SOFTWARE\\HX", &key), plat::reg::kNotFound);
    ASSERT_EQ(plat::reg::SetDword(Root::kLocalMachine, "SOFTWARE\\HX", "LCID", 2052),
              plat::reg::kOk);
    ASSERT_EQ(plat::reg::SetString(Root::kCurrentUser, "Software\\HX", "Name", "x"),
              plat::reg::kOk);
    EXPECT_EQ(ReadFile(),
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HX]\r\n\"LCID\"=dword:00000804\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\HX]\r\n\"Name\"=\"x\"\r\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file_.parent_path()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));

    ASSERT_EQ(plat::reg::OpenKey(Root::kLocalMachine, "software\\hx", &key), plat::reg::kOk);
    Value v;
    ASSERT_EQ(key.QueryValue("lcid", &v), plat::reg::kOk);
    EXPECT_EQ(v.AsDword(), 2052u);
    EXPECT_EQ(key.ValueNames(), std::vector<std::string>{"LCID"});
    // The opened key keeps reading the state it was opened on.
    ASSERT_EQ(plat::reg::DeleteValue(Root::kLocalMachine, "SOFTWARE\\HX", "LCID"), plat::reg::kOk);
    EXPECT_EQ(key.QueryValue("LCID", &v), plat::reg::kOk);
    EXPECT_EQ(plat::reg::DeleteKey(Root::kLocalMachine, "SOFTWARE"), plat::reg::kOk);
    EXPECT_EQ(plat::reg::OpenKey(Root::kLocalMachine, "SOFTWARE\\HX", &key), plat::reg::kNotFound);
}

TEST_F(RegistryStore, FailedChangesWriteNothing) {
    ASSERT_EQ(plat::reg::SetDword(Root::kUsers, "S", "x", 1), plat::reg::kOk);
    const std::string before = ReadFile();
    EXPECT_EQ(plat::reg::DeleteValue(Root::kUsers, "S", "missing"), plat::reg::kNotFound);
    EXPECT_EQ(plat::reg::SetDword(Root::kUsers, "S\\\\T", "x", 1), plat::reg::kInvalidParameter);
    EXPECT_EQ(ReadFile(), before);
}

TEST_F(RegistryStore, ParallelWritersLoseNoUpdate) {
    constexpr int kThreads = 4, kEach = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                std::string name = "v" + std::to_string(t) + "_" + std::to_string(i);
                EXPECT_EQ(plat::reg::SetDword(Root::kLocalMachine, "K", name, i), plat::reg::kOk);
            }
        });
    }
    for (auto& th : threads) th.join();
    plat::reg::Key key;
    ASSERT_EQ(plat::reg::OpenKey(Root::kLocalMachine, "K", &key), plat::reg::kOk);
    EXPECT_EQ(key.ValueNames().size(), static_cast<size_t>(kThreads * kEach));
}

TEST_F(RegistryStore, UnreadableStoreIsAnErrorNotACrash) {
    fs::create_directories(file_);  // a folder where the file should be
    plat::reg::Key key;
    EXPECT_NE(plat::reg::OpenKey(Root::kLocalMachine, "A", &key), plat::reg::kOk);
    EXPECT_NE(plat::reg::SetDword(Root::kLocalMachine, "A", "x", 1), plat::reg::kOk);
    EXPECT_FALSE(key.IsOpen());
    plat::reg::Value v;
    EXPECT_NE(key.QueryValue("x", &v), plat::reg::kOk);
}

TEST(RegistryStorePath, FollowsTheEnvironment) {
    const char* saved_home = std::getenv("HOME");
    std::string home = saved_home ? saved_home : "";
    ::unsetenv("HXR_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(plat::reg::StorePath(Root::kCurrentUser), "/cfg/hxr/registry.reg");
    EXPECT_EQ(plat::reg::StorePath(Root::kLocalMachine), "/etc/hxr/registry.reg");
    EXPECT_EQ(plat::reg::StorePath(Root::kClassesRoot), "/etc/hxr/registry.reg");
    EXPECT_EQ(plat::reg::StorePath(Root::kUsers), "/etc/hxr/registry.reg");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(plat::reg::StorePath(Root::kCurrentUser), "/home/u/.config/hxr/registry.reg");
    ::setenv("HXR_REGISTRY", "/x/one.reg", 1);
    EXPECT_EQ(plat::reg::StorePath(Root::kCurrentUser), "/x/one.reg");
    EXPECT_EQ(plat::reg::StorePath(Root::kLocalMachine), "/x/one.reg");
    ::unsetenv("HXR_REGISTRY");
    if (saved_home) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
