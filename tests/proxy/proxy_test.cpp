// The proxy against fake agents (this test program started again as one, see fake_agent.h).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "fake_agent.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/messages_common.h"
#include "platform/msg_api.h"

namespace {

using fake_agent::kParamEntry;
using fake_agent::kRequestEntry;
using fake_agent::kStartEntry;

// Runs the proxy against agents that are real child processes. A test usually has a script written
// for one mode of the fake agent, gives its path to a TestProxy and makes calls on it. The agent
// notes what it received in the file entries of the shared control block, so a test can compare
// the result the caller got with the request the agent saw. Together the tests follow an agent
// from its start through requests, cancelling and posted results to its end, where a process id
// saved earlier shows that the process has gone.
class TestProxy : public CommProxy {
  public:
    // Both structs are this constructor's own copies and die when it returns, so the base class
    // may use the two pointers only during construction.
    TestProxy(std::string program, HXCOMM_HTInfo ht, HXCOMM_Param param)
        : CommProxy(&ht, &param, nullptr), program_(std::move(program)) {}

    using CommProxy::TerminateApp;

    // The fake agent's notes in the control block.
    std::string Entry(int i) {
        // Without file entries the note reads as empty text, so a comparison fails instead of
        // following a null pointer. The index is not checked and must be one of the entry
        // constants.
        const HXCOMM_FileInfo* files = ControlBlock().FileEntries();
        return files ? std::string(files[i].filename) : std::string();
    }

    uint32_t ControlBlockPid() { return ControlBlock().GetRemoteProcess(); }

  protected:
    // The argument is ignored, so the same program is started for connecting and for listening. A
    // listening test therefore has to pass a script made for the listener program.
    std::string AgentProgram(int) const override { return program_; }

  private:
    std::string program_;
};

// Signal 0 delivers nothing and only asks whether the process exists. A child that has ended but
// was not yet waited for still exists, so true also means that it has been reaped. Other errors,
// such as missing permission, do not count as gone.
bool ProcessGone(pid_t pid) {
    return kill(pid, 0) == -1 && errno == ESRCH;
}

// Polls until done() holds, at most 5 s.
bool Eventually(const std::function<bool()>& done) {
    // 500 rounds of 10 ms give the 5 s, plus whatever time done() itself takes.
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more check, so that a condition that came true during the last sleep is not missed.
    return done();
}

class ProxyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/proxytest.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // These values come back in the agent's parameter note as msg=77 send=/s recv=/r. The
        // window handle stays 0, which makes requests wait and return their result directly.
        param_.message = 77;
        std::snprintf(param_.send_folder, sizeof param_.send_folder, "/s");
        std::snprintf(param_.recv_folder, sizeof param_.recv_folder, "/r");
    }
    // Runs after the test body has returned, so proxies local to the test have already stopped
    // their agents when the folder with the scripts goes.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The mode selects how the fake agent behaves, for instance serve, silent or exit:-318. The
    // default program suits Connect; listening tests name the listener program.
    std::string Agent(const std::string& mode, const char* program = kClientAgentProgram) {
        return fake_agent::MakeAgentScript(dir_, program, mode);
    }
    static HXCOMM_HTInfo Com(uint16_t port) {
        HXCOMM_HTInfo ht{};
        ht.cradle_type = HXCOMM_CRADLE_COM;
        ht.port_no = port;
        return ht;
    }

    std::string dir_;
    HXCOMM_Param param_{};
};

TEST_F(ProxyTest, Connect_StartsAgentWithPortNameAndHandsOverParameters) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    EXPECT_TRUE(proxy.HasAgent());
    // Port 3 yields both names: _HXCOM3 for the command and CHXCOM3 for the link. The listener's
    // link starts with S instead of C.
    EXPECT_EQ(proxy.Entry(kStartEntry), "cmd=_HXCOM3 link=CHXCOM3 prog=HxrLinkAgent");
    EXPECT_EQ(proxy.Entry(kParamEntry), "hwnd=0 msg=77 send=/s recv=/r listen=0");
    EXPECT_EQ(proxy.Entry(kRequestEntry), "connect v=512 timeout=5");
    // Exactly 1 means connected and idle. While a request runs the bit of value 4 is set too,
    // which the kill and cancel tests poll for.
    EXPECT_EQ(proxy.IsConnect(), 1);

    HXCOMM_HTInfo ht{};
    HXCOMM_Param param{};
    proxy.GetInfo(&ht, &param, 0);
    EXPECT_EQ(ht.port_no, 3);
    // The settings passed in had an empty terminal name, so this one was supplied from the agent's
    // side.
    EXPECT_STREQ(ht.term_name, "FAKE-HT");
    // Compares whole structs, including the unused ends of the folder buffers, so the parameters
    // must come back byte for byte.
    EXPECT_EQ(std::memcmp(&param, &param_, sizeof param), 0);
    // The control block carries the proxy's own process id for the agent's parent watch.
    EXPECT_EQ(proxy.ControlBlockPid(), static_cast<uint32_t>(getpid()));
}

TEST_F(ProxyTest, Discovery_ForwardsDiscoveryRequest) {
    TestProxy proxy(Agent("serve"), Com(4), param_);
    ASSERT_EQ(proxy.Discovery(5, 0), HXCOMM_OK);
    EXPECT_EQ(proxy.Entry(kRequestEntry), "discovery v=512 timeout=5");
}

TEST_F(ProxyTest, Requests_AreForwardedWithTheirTimeoutAndResultsReturned) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    // The array has the full block size with zeros after the text, so even a copy of the whole
    // block stays inside it.
    char data[kSendDataSize] = "hello";
    // Couples a call with the result the caller must get and the note the agent must leave. A get
    // without a local name uses the last part of the remote path, so \dir\B.DAT becomes B.DAT. In
    // the last case the fake agent answers message 0 with the value sent along, which shows that
    // an error result reaches the caller unchanged.
    struct Case {
        std::function<HXCOMM_RESULT()> call;
        HXCOMM_RESULT result;
        std::string seen;
    } cases[] = {
        {[&] { return proxy.PutFile("/tmp/a.txt", "\\dir\\A.TXT", 7, 1, 0); }, HXCOMM_OK,
         "macput /tmp/a.txt > \\dir\\A.TXT ow=1 cf=0 timeout=7"},
        // A local folder becomes a folder entry: overwrite flag sign-extended into the size.
        {[&] { return proxy.PutFile("/tmp/folder/", "\\dir", 7, -1, 1); }, HXCOMM_OK,
         "put \\dir attr=16 size=18446744073709551615 timeout=7"},
        {[&] { return proxy.GetFile("\\dir\\B.DAT", nullptr, 8); }, HXCOMM_OK,
         "macget \\dir\\B.DAT > B.DAT timeout=8"},
        {[&] { return proxy.GetFile("A:\\B.DAT", "local.bin", 8); }, HXCOMM_OK,
         "macget A:\\B.DAT > local.bin timeout=8"},
        {[&] { return proxy.RenameFile("\\a.txt", "\\b.txt", 9); }, HXCOMM_OK,
         "rename \\a.txt > \\b.txt timeout=9"},
        {[&] { return proxy.RemoveFile("\\c.txt", 10); }, HXCOMM_OK, "remove \\c.txt timeout=10"},
        {[&] { return proxy.StopRemoteServer(HXCOMM_CANCELED, 11); }, HXCOMM_OK,
         "stop -313 timeout=11"},
        {[&] { return proxy.SendData(5, data, 12); }, HXCOMM_OK, "data 5 hello timeout=12"},
        {[&] { return proxy.SendMessageA(0, static_cast<uint32_t>(HXCOMM_REFUSED), 0, 13); },
         HXCOMM_REFUSED, "message 0 timeout=13"},
    };
    for (const Case& c : cases) {
        // One agent serves the cases in turn and reuses the same note, so the note has to be
        // compared before the next call.
        EXPECT_EQ(c.call(), c.result) << c.seen;
        EXPECT_EQ(proxy.Entry(kRequestEntry), c.seen);
    }
}

TEST_F(ProxyTest, FindFile_CountsAndWalksTheListing) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    // Starts at a value that no listing can give, so the 3 below must have been written by
    // FindFile.
    int count = -1;
    ASSERT_EQ(proxy.FindFile("\\dir", &count, 5), HXCOMM_OK);
    EXPECT_EQ(proxy.Entry(kRequestEntry), "find \\dir timeout=5");
    EXPECT_EQ(count, 3);
    HXCOMM_FileInfo info{};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(proxy.FindFileNext(&info), HXCOMM_OK);
        EXPECT_EQ(std::string(info.filename), "F" + std::to_string(i) + ".TXT");
        EXPECT_EQ(info.filesize, 100u + i);
    }
    // The fourth call is past the end of three entries: it reports the end and does not wrap
    // around.
    EXPECT_EQ(proxy.FindFileNext(&info), HXCOMM_FILENOTFOUND);
    // A new listing starts at its first entry again.
    ASSERT_EQ(proxy.FindFile("\\dir", nullptr, 5), HXCOMM_OK);
    // The listing above was made with a null count, which is allowed; such a caller walks until
    // HXCOMM_FILENOTFOUND.
    EXPECT_EQ(proxy.FindFileNext(&info), HXCOMM_OK);
    EXPECT_STREQ(info.filename, "F0.TXT");
}

TEST_F(ProxyTest, Listen_StartsListenerWithServerLinkAndListenArgument) {
    HXCOMM_HTInfo ht{};
    ht.cradle_type = HXCOMM_CRADLE_SOCKSV;
    ht.port_no = 9004;
    std::snprintf(ht.ip_address, sizeof ht.ip_address, "127.0.0.1");
    TestProxy proxy(Agent("serve", kListenerProgram), ht, param_);
    ASSERT_EQ(proxy.Listen(7), HXCOMM_OK);
    EXPECT_EQ(proxy.Entry(kStartEntry),
              "cmd=_HXSOCKSV127.0.0.1_9004 link=SHXSOCKSV127.0.0.1_9004 prog=HxrLinkListener");
    // Polled, so the test does not depend on the note being there at the moment Listen returns.
    EXPECT_TRUE(
        Eventually([&] { return proxy.Entry(kParamEntry).find("listen=7") != std::string::npos; }));
    // Saved before the stop, because the proxy no longer knows the id once the agent has ended.
    const pid_t pid = proxy.AgentPid();
    EXPECT_EQ(proxy.StopListening(), HXCOMM_OK);
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_EQ(proxy.StopListening(), HXCOMM_NOTCONNECT);
}

TEST_F(ProxyTest, AgentExitingAtStart_GivesItsResultBack) {
    // Three of the codes have a result of their own: -318, -315 and -319. The rest end as
    // HXCOMM_OTHER, even 0, because an agent that exits before it serves has failed whatever its
    // status says.
    const struct {
        const char* mode;
        HXCOMM_RESULT expected;
    } cases[] = {
        {"exit:-318", HXCOMM_INUSE}, {"exit:-315", HXCOMM_NOTFOUND},
        {"exit:-306", HXCOMM_OTHER}, {"exit:-319", HXCOMM_NOTINITIALISED},
        {"exit:0", HXCOMM_OTHER},    {"exit:1", HXCOMM_OTHER},
        {"exit:-305", HXCOMM_OTHER},  // outside the results an agent exits with
    };
    for (const auto& c : cases) {
        TestProxy proxy(Agent(c.mode), Com(3), param_);
        EXPECT_EQ(proxy.Connect(3), c.expected) << c.mode;
        EXPECT_FALSE(proxy.HasAgent());
        EXPECT_EQ(proxy.AgentPid(), -1);
    }
}

TEST_F(ProxyTest, SecondAgentForSamePort_ReportsInUse) {
    TestProxy first(Agent("serve"), Com(5), param_);
    // The first proxy has to stay connected while the second one tries the same port; its live
    // agent is what makes the second start fail.
    ASSERT_EQ(first.Connect(5), HXCOMM_OK);
    TestProxy second(Agent("serve"), Com(5), param_);
    EXPECT_EQ(second.Connect(5), HXCOMM_INUSE);
}

TEST_F(ProxyTest, MissingAgentProgram_IsOther) {
    TestProxy proxy(dir_ + "/no/such/HxrLinkAgent", Com(3), param_);
    // A program that cannot be started is reported as a result of Connect, and no agent is left
    // registered.
    EXPECT_EQ(proxy.Connect(2), HXCOMM_OTHER);
    EXPECT_FALSE(proxy.HasAgent());
}

TEST_F(ProxyTest, AgentWithoutWindow_IsEndedAndOther) {
    TestProxy proxy(Agent("nowindow"), Com(3), param_);
    // The agent process does start here, so after the 1 s limit the proxy must also end it, not
    // just report the failure.
    EXPECT_EQ(proxy.Connect(1), HXCOMM_OTHER);
    EXPECT_EQ(proxy.AgentPid(), -1);
}

TEST_F(ProxyTest, AgentNeverReady_IsEndedAndOther) {
    TestProxy proxy(Agent("silent"), Com(3), param_);
    EXPECT_EQ(proxy.Connect(1), HXCOMM_OTHER);
    EXPECT_FALSE(proxy.HasAgent());
}

TEST_F(ProxyTest, AgentKilledDuringRequest_IsNetDown) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    const pid_t pid = proxy.AgentPid();
    // Waits until the request is running before it kills the agent; an earlier kill would test a
    // call on a dead agent instead.
    std::thread killer([&] {
        Eventually([&] { return (proxy.IsConnect() & 4) != 0; });
        kill(pid, SIGKILL);
    });
    // The fake agent leaves message 1 unanswered. The 30 s limit is far longer than the 5 s the
    // killer may poll, so the result comes from the agent's death and not from a time-out.
    EXPECT_EQ(proxy.SendMessageA(1, 0, 0, 30), HXCOMM_NETDOWN);
    // The thread refers to local variables, and destroying a thread that was not joined would end
    // the whole test program.
    killer.join();
    // The handle can still be stopped and started again.
    EXPECT_EQ(proxy.TerminateApp(1), HXCOMM_OK);
}

TEST_F(ProxyTest, Cancel_EndsTheRunningRequestOnly) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    EXPECT_EQ(proxy.Cancel(), HXCOMM_INCOMPLETE);  // nothing runs
    // The async policy is needed: a deferred call would not begin before get(), and the poll below
    // would never see it running.
    auto hanging = std::async(std::launch::async, [&] { return proxy.SendMessageA(1, 0, 0, 30); });
    // Cancelling before the request runs would give HXCOMM_INCOMPLETE, as the call above did.
    ASSERT_TRUE(Eventually([&] { return (proxy.IsConnect() & 4) != 0; }));
    EXPECT_EQ(proxy.Cancel(), HXCOMM_OK);
    EXPECT_EQ(hanging.get(), HXCOMM_CANCELED);
    // The agent goes on serving.
    EXPECT_EQ(proxy.SendMessageA(0, 42, 0, 5), 42);
}

TEST_F(ProxyTest, Asynchronous_ReturnsWouldBlockAndAgentPostsResult) {
    struct Event {
        uint64_t code = 0;
        int64_t value = 1;
        int count = 0;
    } event;
    // Keeps the latest 0x8123 message and counts them, so the test can tell the second result from
    // the first.
    const plat::msg::HWND notify = plat::msg::CreateWindow(
        "ProxyTestNotify", "", [&](plat::msg::HWND, uint32_t message, uint64_t w, int64_t l) {
            if (message == 0x8123) event = {w, l, event.count + 1};
            return int64_t{0};
        });
    ASSERT_NE(notify, 0u);
    // A window handle turns requests asynchronous: they return HXCOMM_WOULDBLOCK and the result
    // arrives as a message. It must be set before the proxy is built, because the proxy receives a
    // copy of param_.
    param_.hwnd = notify;
    param_.message = 0x8123;
    {
        TestProxy proxy(Agent("serve"), Com(3), param_);
        ASSERT_EQ(proxy.Connect(5), HXCOMM_WOULDBLOCK);
        ASSERT_TRUE(plat::msg::PumpUntil([&] { return event.count == 1; }, 5000));
        EXPECT_EQ(event.code, 4u);  // connect event
        EXPECT_EQ(event.value, HXCOMM_OK);

        // The result travels out as an unsigned 32-bit value and must compare equal in the signed
        // 64-bit event value, so a negative one has to regain its sign.
        EXPECT_EQ(proxy.SendMessageA(0, static_cast<uint32_t>(HXCOMM_TIMEOUT), 0, 5),
                  HXCOMM_WOULDBLOCK);
        ASSERT_TRUE(plat::msg::PumpUntil([&] { return event.count == 2; }, 5000));
        EXPECT_EQ(event.code, 6u);
        EXPECT_EQ(event.value, HXCOMM_TIMEOUT);

        // An asynchronous disconnect leaves the agent running until the handle stops it.
        EXPECT_EQ(proxy.Disconnect(5), HXCOMM_WOULDBLOCK);
        EXPECT_TRUE(proxy.HasAgent());
    }
    // The handler refers to the local event, so the window is destroyed while that still exists,
    // and after the inner block has stopped the agent that posts to it.
    plat::msg::DestroyWindow(notify);
}

TEST_F(ProxyTest, Disconnect_StopsTheAgent) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    // With no agent there is nothing to disconnect, and the call must not start one just to ask
    // it.
    EXPECT_EQ(proxy.Disconnect(5), HXCOMM_NOTCONNECT);
    EXPECT_EQ(proxy.AgentPid(), -1);  // nothing was started
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    const pid_t pid = proxy.AgentPid();
    EXPECT_EQ(proxy.Disconnect(5), HXCOMM_OK);
    EXPECT_FALSE(proxy.HasAgent());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_EQ(proxy.IsConnect(), 0);
    EXPECT_EQ(proxy.SendMessageA(0, 0, 0, 5), HXCOMM_NOTCONNECT);
}

TEST_F(ProxyTest, Terminate_EndsAgentThatIgnoresClose) {
    TestProxy proxy(Agent("stubborn"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    const pid_t pid = proxy.AgentPid();
    // HXCOMM_OK means here that the process has really gone, not merely that it was told to close.
    EXPECT_EQ(proxy.TerminateApp(1), HXCOMM_OK);
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_EQ(proxy.TerminateApp(1), HXCOMM_NOTCONNECT);
}

TEST_F(ProxyTest, ConnectAgain_ReplacesThePreviousAgent) {
    TestProxy proxy(Agent("serve"), Com(3), param_);
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    const pid_t first = proxy.AgentPid();
    // No disconnect is needed in between. The old agent has to end first, since a live one on the
    // same port would make this start fail with HXCOMM_INUSE.
    ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
    EXPECT_NE(proxy.AgentPid(), first);
    EXPECT_TRUE(ProcessGone(first));
}

TEST_F(ProxyTest, Destructor_StopsTheAgent) {
    // Declared outside the block because the check comes after the proxy has been destroyed.
    pid_t pid;
    {
        TestProxy proxy(Agent("serve"), Com(3), param_);
        ASSERT_EQ(proxy.Connect(5), HXCOMM_OK);
        pid = proxy.AgentPid();
    }
    EXPECT_TRUE(ProcessGone(pid));
}

}  // namespace
