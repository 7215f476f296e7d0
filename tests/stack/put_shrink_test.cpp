// A source file that shrinks while it is being sent: the put ends at once with
// HXCOMM_INCOMPLETE on both sides, and the connection serves on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "linkengine/session/progress.h"
#include "stack/session_pair.h"

using namespace stack;

namespace {

// The file the progress callback cuts short once its first block has gone.
std::atomic<bool> g_cut{false};
std::string g_source;

void CutAfterFirstBlock(HXCOMM_TransProgress p) {
    if (p.status != 0 || p.trans_size == 0 || std::strcmp(p.filename, "shrinking.bin") != 0) return;
    if (!g_cut.exchange(true)) (void)::truncate(g_source.c_str(), 20000);
}

TEST(PutShrink, SourceCutShortMidSendEndsAtOnceOnBothSides) {
    for (const uint16_t version : {uint16_t{0x200}, uint16_t{0x100}}) {
        SCOPED_TRACE(version);
        SessionPair pair;
        const fs::path source = pair.PcDir() / "shrinking.bin";
        WriteAll(source, RandomBytes(2 << 20, 17));
        g_source = source.string();
        g_cut = false;
        RegistCallback(CutAfterFirstBlock);
        pair.Serve(30);
        std::chrono::steady_clock::duration took{};
        const HXCOMM_RESULT r = pair.OnClient([&](CommClient& client) {
            EXPECT_EQ(Connect(client, version), HXCOMM_OK);
            client.SetTimeout(30);
            const auto began = std::chrono::steady_clock::now();
            const HXCOMM_RESULT put = Put(client, "shrinking.bin", "copy.bin");
            took = std::chrono::steady_clock::now() - began;
            // The terminal still listens: the link did not drop.
            EXPECT_EQ(Bye(client), HXCOMM_OK);
            return put;
        });
        RegistCallback(nullptr);
        EXPECT_TRUE(g_cut.load());
        EXPECT_EQ(r, HXCOMM_INCOMPLETE);
        // Far below the session's 30 s time-out, which a wait for more blocks would run out.
        EXPECT_LT(took, std::chrono::seconds(15));
        EXPECT_EQ(pair.ServerResult(), HXCOMM_OK);
        EXPECT_FALSE(fs::exists(pair.TerminalDir() / "copy.bin"));
    }
}

}  // namespace
