// Argument checks and texts of the proxy that need no agent: a call that passes the checks ends
// with HXCOMM_NOTCONNECT (no agent runs), one that fails them with HXCOMM_INCOMPLETE.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "linkengine/session/agent_link.h"
#include "linkengine/session/comm_proxy.h"

namespace {

constexpr HXCOMM_RESULT kPasses = HXCOMM_NOTCONNECT;
constexpr HXCOMM_RESULT kRefused = HXCOMM_INCOMPLETE;

std::string Chars(size_t n) {
    return std::string(n, 'a');
}

struct Folders {
    size_t send = 0;
    size_t recv = 0;
};

// The leading slash counts towards the length: send = 200 gives "/" and 199 letters. No terminator
// is copied; it comes from the zeroed record, so a length has to stay below the size of the folder
// field. Length 0 leaves the folder empty.
HXCOMM_Param ParamWith(Folders f) {
    HXCOMM_Param p{};
    std::string s = "/" + Chars(f.send > 0 ? f.send - 1 : 0);
    std::string r = "/" + Chars(f.recv > 0 ? f.recv - 1 : 0);
    if (f.send) std::memcpy(p.send_folder, s.data(), f.send);
    if (f.recv) std::memcpy(p.recv_folder, r.data(), f.recv);
    return p;
}

TEST(ProxyArgs, PathCheck) {
    // The limit lies between 259 and 260 characters. A colon passes only at index 1, so
    // "C:\\dir\\file.txt" is valid while ":" (index 0) and "dir:file" (index 3) are not. Slashes
    // of both kinds are accepted.
    const struct {
        std::string path;
        bool valid;
    } cases[] = {
        {"a", true},
        {Chars(259), true},
        {Chars(260), false},
        {"", false},
        {"C:\\dir\\file.txt", true},  // a drive colon is the second character
        {"dir:file", false},
        {":", false},
        {"a*b", false},
        {"a?b", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        {"a\"b", false},
        {"\\dir\\file.txt", true},
        {"/home/u/file.txt", true},
        {"\xe6\x97\xa5\xe6\x9c\xac.txt", true},  // UTF-8 is the local code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommProxy::IsValidPath(c.path.c_str()), c.valid) << c.path;
    EXPECT_FALSE(CommProxy::IsValidPath(nullptr));
}

// The send folder counts towards the length of the local path. In the last two cases the local
// names have 59 and 60 characters: 200 + 59 = 259 passes, 200 + 60 = 260 is refused.
TEST(ProxyArgs, PutFileChecks) {
    const struct {
        size_t send_folder;
        const char* local;
        const char* remote;
        HXCOMM_RESULT expected;
    } cases[] = {
        {0, "a.txt", "\\a.txt", kPasses},
        {0, nullptr, "\\a.txt", kRefused},
        {0, "a.txt", nullptr, kRefused},
        {0, "a*.txt", "\\a.txt", kRefused},
        {0, "a.txt", "\\a?.txt", kRefused},
        {0, "", "\\a.txt", kRefused},
        {200, "/123456789/123456789/123456789/123456789/123456789/12345678", "\\a", kPasses},
        {200, "/123456789/123456789/123456789/123456789/123456789/123456789", "\\a", kRefused},
    };
    for (const auto& c : cases) {
        HXCOMM_Param p = ParamWith({c.send_folder, 0});
        CommProxy proxy(nullptr, &p, nullptr);
        EXPECT_EQ(proxy.PutFile(c.local, c.remote, 5, 0, 0), c.expected)
            << (c.local ? c.local : "(null)") << " " << (c.remote ? c.remote : "(null)");
    }
}

// A null local name is replaced by the last part of the remote path, but an empty one is refused.
// If a local name is given, it alone counts with the folder: 250 + 9 = 259 passes and 250 + 10 =
// 260 does not, whatever the remote name is.
TEST(ProxyArgs, GetFileChecksTheLocalNameTakenFromTheRemotePath) {
    const struct {
        size_t recv_folder;
        const char* remote;
        const char* local;
        HXCOMM_RESULT expected;
    } cases[] = {
        {0, "\\dir\\file.txt", nullptr, kPasses},
        {0, nullptr, "x", kRefused},
        {0, "\\dir\\file.txt", "", kRefused},
        {0, "\\dir\\file.txt", "x|y", kRefused},
        // "file.txt" is 8 characters: with a 252-character folder the 260 are reached.
        {251, "\\dir\\file.txt", nullptr, kPasses},
        {252, "\\dir\\file.txt", nullptr, kRefused},
        {250, "\\dir\\file.txt", "1234567890", kRefused},
        {250, "\\dir\\file.txt", "123456789", kPasses},
    };
    for (const auto& c : cases) {
        HXCOMM_Param p = ParamWith({0, c.recv_folder});
        CommProxy proxy(nullptr, &p, nullptr);
        EXPECT_EQ(proxy.GetFile(c.remote, c.local, 5), c.expected)
            << c.recv_folder << " " << (c.local ? c.local : "(null)");
    }
}

TEST(ProxyArgs, OtherChecks) {
    CommProxy proxy(nullptr, nullptr, nullptr);
    char data[1024] = {};
    // The calls are wrapped in lambdas so that they run in the loop below, one after the other on
    // the same proxy. Two names that differ only in upper and lower case count as the same and are
    // refused. Disconnect and StopListening have no argument to check, so their expected result is
    // written out instead of kPasses.
    const struct {
        const char* what;
        std::function<HXCOMM_RESULT()> call;
        HXCOMM_RESULT expected;
    } cases[] = {
        {"rename same but case",
         [&] { return proxy.RenameFile("\\Dir\\ABC.txt", "\\dir\\abc.TXT", 5); }, kRefused},
        {"rename", [&] { return proxy.RenameFile("\\a.txt", "\\b.txt", 5); }, kPasses},
        {"rename bad new", [&] { return proxy.RenameFile("\\a.txt", "\\b*.txt", 5); }, kRefused},
        {"rename null old", [&] { return proxy.RenameFile(nullptr, "\\b.txt", 5); }, kRefused},
        {"remove", [&] { return proxy.RemoveFile("\\a.txt", 5); }, kPasses},
        {"remove wildcard", [&] { return proxy.RemoveFile("\\*.txt", 5); }, kRefused},
        {"find", [&] { return proxy.FindFile("\\dir", nullptr, 5); }, kPasses},
        {"find wildcard", [&] { return proxy.FindFile("\\dir\\*.*", nullptr, 5); }, kRefused},
        {"find null", [&] { return proxy.FindFile(nullptr, nullptr, 5); }, kRefused},
        {"send data", [&] { return proxy.SendData(1, data, 5); }, kPasses},
        {"send data null", [&] { return proxy.SendData(1, nullptr, 5); }, kRefused},
        {"stop server", [&] { return proxy.StopRemoteServer(HXCOMM_OK, 5); }, kPasses},
        {"send message", [&] { return proxy.SendMessageA(1, 2, 3, 5); }, kPasses},
        {"disconnect", [&] { return proxy.Disconnect(5); }, HXCOMM_NOTCONNECT},
        {"stop listening", [&] { return proxy.StopListening(); }, HXCOMM_NOTCONNECT},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
    // None of the calls above, passed or refused, may have left an agent behind.
    EXPECT_FALSE(proxy.HasAgent());
}

TEST(ProxyArgs, ListingWithoutAgent) {
    CommProxy proxy(nullptr, nullptr, nullptr);
    HXCOMM_FileInfo info{};
    // The null pointer is checked before the listing: it gives HXCOMM_INCOMPLETE, whereas a usable
    // record with nothing listed gives HXCOMM_FILENOTFOUND.
    EXPECT_EQ(proxy.FindFileNext(nullptr), HXCOMM_INCOMPLETE);
    EXPECT_EQ(proxy.FindFileNext(&info), HXCOMM_FILENOTFOUND);
    // Starts at -1 so that the 0 found afterwards must have been written by FindFile, which sets
    // the count even when it fails for lack of an agent.
    int count = -1;
    EXPECT_EQ(proxy.FindFile("\\dir", &count, 5), HXCOMM_NOTCONNECT);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(proxy.IsConnect(), 0);
}

// The address appears only for the two socket kinds, joined to the port by an underscore. The test
// kind drops the port, and the memory kind and the unknown kind 99 give an empty text.
TEST(ProxyArgs, CommandLineIsThePortName) {
    const struct {
        uint16_t kind;
        uint16_t port;
        const char* ip;
        const char* text;
    } cases[] = {
        {HXCOMM_CRADLE_COM, 3, "", "_HXCOM3"},
        {HXCOMM_CRADLE_USB, 1, "", "_HXUSB1"},
        {HXCOMM_CRADLE_SOCK, 9004, "192.168.0.5", "_HXSOCK192.168.0.5_9004"},
        {HXCOMM_CRADLE_SOCKSV, 9004, "0.0.0.0", "_HXSOCKSV0.0.0.0_9004"},
        {HXCOMM_CRADLE_TEST, 0, "", "_HXTEST"},
        {HXCOMM_CRADLE_MEMORY, 0, "", ""},
        {99, 1, "", ""},
    };
    for (const auto& c : cases) {
        HXCOMM_HTInfo ht{};
        ht.cradle_type = c.kind;
        ht.port_no = c.port;
        std::snprintf(ht.ip_address, sizeof ht.ip_address, "%s", c.ip);
        CommProxy proxy(&ht, nullptr, nullptr);
        // Both kinds of agent get the same command line; the difference shows only in the link
        // name.
        for (int server : {0, 1}) {
            // The old content proves that an empty result is really written and not just left
            // alone.
            char out[CommProxy::kCmdLineSize] = "junk";
            proxy.CreateCmdLine(out, server);
            EXPECT_STREQ(out, c.text) << c.kind << " server=" << server;
        }
    }
}

// The first character of the port name is replaced by C or S, so "_HXCOM3" becomes "CHXCOM3" or
// "SHXCOM3". An empty name stays empty instead of becoming a lone letter, and a name of 100
// characters is cut to kMaxLinkName.
TEST(ProxyArgs, LinkNameMarksTheAgentKind) {
    EXPECT_EQ(AgentLinkName("_HXCOM3", false), "CHXCOM3");
    EXPECT_EQ(AgentLinkName("_HXCOM3", true), "SHXCOM3");
    EXPECT_EQ(AgentLinkName("", false), "");
    EXPECT_EQ(AgentLinkName(std::string(100, '_'), false).size(), kMaxLinkName);
}

TEST(ProxyArgs, RecordsAreCopiedAtConstruction) {
    HXCOMM_HTInfo ht{};
    ht.cradle_type = HXCOMM_CRADLE_COM;
    ht.port_no = 7;
    std::snprintf(ht.term_name, sizeof ht.term_name, "stale");
    HXCOMM_Param param{};
    param.message = 1234;
    // From here on the proxy works with its own copies, so the changes to ht and param below must
    // not show up in what GetInfo returns.
    CommProxy proxy(&ht, &param, nullptr);
    ht.port_no = 8;
    param.message = 0;

    HXCOMM_HTInfo got_ht{};
    HXCOMM_Param got_param{};
    proxy.GetInfo(&got_ht, &got_param, 0);
    EXPECT_EQ(got_ht.port_no, 7);
    EXPECT_STREQ(got_ht.term_name, "");  // the name comes from the agent, none runs
    EXPECT_EQ(got_param.message, 1234u);

    // The pointer leads into the proxy's own record, not to a copy: the 9 written through it is
    // what the next GetInfo reports.
    uint16_t* port = proxy.GetPortNo_Ptr();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(*port, 7);
    *port = 9;
    // Either output may be null and is then skipped, while the other one is still filled.
    proxy.GetInfo(&got_ht, nullptr, 0);
    EXPECT_EQ(got_ht.port_no, 9);
    proxy.GetInfo(nullptr, nullptr, 0);  // nothing asked for
}

}  // namespace
