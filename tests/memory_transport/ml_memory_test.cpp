#include "linkengine/transport/ml_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "linkengine/session/records.h"
#include "linkengine/transport/ml_factory.h"
#include "platform/ipc_shared_block.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

std::vector<char> Pattern(size_t n, int seed) {
    std::vector<char> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<char>((i * 7 + seed * 13) & 0xFF);
    return v;
}

TEST(MLMemory, ConnectBeforeSniffIsNotFound) {
    ipc_test::FreshNamespace fresh;
    ML_Memory proxy("CHXCOM3");
    EXPECT_EQ(proxy.Connect(1), ML_NOTFOUND);
    EXPECT_EQ(proxy.IsConnect(), 0);
    EXPECT_EQ(proxy.Disconnect(1), ML_NOTCONNECT);
    char buf[4];
    EXPECT_EQ(proxy.Recv(buf, sizeof buf, 0), ML_NOTCONNECT);
    EXPECT_EQ(proxy.Send(buf, sizeof buf, 0), ML_NOTCONNECT);
    EXPECT_EQ(proxy.HasRecvData(), 0);
}

TEST(MLMemory, SecondSniffOnTheNameIsInUse) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXCOM3");
    ML_Memory second("CHXCOM3");
    ASSERT_EQ(agent.Sniff(1), 0);
    EXPECT_EQ(second.Sniff(1), ML_INUSE);
    EXPECT_EQ(second.IsConnect(), 0);
    EXPECT_EQ(agent.Sniff(1), ML_INUSE);  // already up
    EXPECT_EQ(agent.IsConnect(), 1);
    // Once the agent has gone, the name is free again and a proxy finds nothing.
    EXPECT_EQ(agent.Disconnect(1), 0);
    ML_Memory proxy("CHXCOM3");
    EXPECT_EQ(proxy.Connect(1), ML_NOTFOUND);
    EXPECT_EQ(second.Sniff(1), 0);
}

TEST(MLMemory, SendSizesFollowTheSide) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXCOM4");
    ML_Memory proxy("CHXCOM4");
    EXPECT_EQ(agent.GetMaxSendSize(), 4096);
    ASSERT_EQ(agent.Sniff(1), 0);
    ASSERT_EQ(proxy.Connect(1), 0);
    EXPECT_EQ(agent.GetMaxSendSize(), 1024);
    EXPECT_EQ(proxy.GetMaxSendSize(), 4096);
    std::vector<char> big = Pattern(5000, 1);
    EXPECT_EQ(proxy.Send(big.data(), 5000, 0), 4096);
    EXPECT_EQ(proxy.Send(big.data(), 1, 0), 0);  // full
    EXPECT_EQ(agent.Send(big.data(), 5000, 0), 1024);
    EXPECT_EQ(agent.Send(big.data(), 10, 0), 0);
    EXPECT_EQ(agent.HasRecvData(), 1);
    EXPECT_EQ(proxy.HasRecvData(), 1);
    std::vector<char> got(5000);
    EXPECT_EQ(agent.Recv(got.data(), 5000, 0), 4096);
    EXPECT_EQ(std::memcmp(got.data(), big.data(), 4096), 0);
    EXPECT_EQ(proxy.Recv(got.data(), 5000, 0), 1024);
    EXPECT_EQ(std::memcmp(got.data(), big.data(), 1024), 0);
    EXPECT_EQ(agent.Disconnect(1), 0);
    EXPECT_EQ(agent.GetMaxSendSize(), 4096);
}

TEST(MLMemory, ShortRecvLeavesTheRestAtTheFront) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXCOM5");
    ML_Memory proxy("CHXCOM5");
    ASSERT_EQ(agent.Sniff(1), 0);
    ASSERT_EQ(proxy.Connect(1), 0);
    ASSERT_EQ(proxy.Send("0123456789", 10, 0), 10);
    ASSERT_EQ(proxy.Send("ab", 2, 0), 2);  // appended behind
    char buf[16] = {};
    EXPECT_EQ(agent.Recv(buf, 4, 0), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(agent.Recv(buf, 16, 0), 8);
    EXPECT_EQ(std::string(buf, 8), "456789ab");
    EXPECT_EQ(agent.HasRecvData(), 0);
    EXPECT_EQ(agent.Recv(buf, 16, 0), 0);  // empty: one poll step, nothing
    EXPECT_EQ(proxy.Recv(buf, 16, 0), 0);
}

TEST(MLMemory, JoiningSideDiscardsWhatWasQueued) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXCOM6");
    ASSERT_EQ(agent.Sniff(1), 0);
    ASSERT_EQ(agent.Send("early", 5, 0), 5);
    ML_Memory proxy("CHXCOM6");
    ASSERT_EQ(proxy.Connect(1), 0);
    EXPECT_EQ(proxy.HasRecvData(), 0);
}

TEST(MLMemory, LaneLengthsOutOfRangeNeverReachBeyondTheLane) {
    ipc_test::FreshNamespace fresh;
    ML_Memory agent("CHXCOM7");
    ASSERT_EQ(agent.Sniff(1), 0);
    plat::ipc::SharedBlock raw;
    ASSERT_TRUE(raw.Open("CHXCOM7"));
    auto* block = static_cast<MemoryLinkBlock*>(raw.data());
    char buf[8];
    for (int32_t bad : {-5, 4097, 0x7FFFFFFF}) {
        block->request_length = bad;
        EXPECT_EQ(agent.Recv(buf, sizeof buf, 0), ML_FAILURE) << bad;
        EXPECT_EQ(block->request_length, 0);
    }
    for (int32_t bad : {-1, 1025}) {
        block->reply_length = bad;
        EXPECT_EQ(agent.Send("x", 1, 0), 0) << bad;
        EXPECT_EQ(block->reply_length, bad);
    }
    EXPECT_EQ(agent.Recv(nullptr, 8, 0), 0);
    EXPECT_EQ(agent.Send(nullptr, 8, 0), 0);
    EXPECT_EQ(agent.Send("x", -3, 0), 0);
}

TEST(MLMemory, NameAndFixedSlots) {
    ML_Memory ml(std::string(100, 'n').c_str());
    EXPECT_EQ(std::strlen(ml.Name()), 63u);
    uint16_t value = 0;
    _HTVersionInfo version{};
    EXPECT_EQ(ml.PreConnect(&value, version, HXCOMM_DISCOVER_CONNECT, 0), ML_TIMEOUT);
    EXPECT_EQ(ml.PreConnect(&value, 1, 0), ML_TIMEOUT);
    EXPECT_EQ(ml.PreSniff(), ML_TIMEOUT);
    EXPECT_EQ(ml.WaitLanSv(1), 0);
    EXPECT_EQ(ml.GetExpectedBaudRate(), 15);
    EXPECT_EQ(ml.GetInternalError(), nullptr);
}

TEST(MLMemory, FactoryMakesItFromTheNameBehindTheRecord) {
    HXCOMM_HTInfoMemory record{};
    record.info.cradle_type = HXCOMM_CRADLE_MEMORY;
    std::memset(record.memory_name, 'M', sizeof record.memory_name);  // no terminator
    MiddleLayer* ml = ML_Factory::Create(&record.info);
    ASSERT_NE(ml, nullptr);
    auto* memory = dynamic_cast<ML_Memory*>(ml);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(std::string(memory->Name()), std::string(63, 'M'));
    ML_Factory::Release(ml);

    std::snprintf(record.memory_name, sizeof record.memory_name, "CHXCOM3");
    ml = ML_Factory::Create(&record.info);
    ASSERT_NE(ml, nullptr);
    EXPECT_STREQ(dynamic_cast<ML_Memory*>(ml)->Name(), "CHXCOM3");
    ML_Factory::Release(ml);
}

TEST(MLMemory, AgentKilledLeavesANameTheNextAgentCanTake) {
    ipc_test::FreshNamespace fresh;
    ipc_test::Pipe up;
    pid_t agent = ipc_test::Fork([&] {
        ML_Memory ml("SHXCOM9");
        if (ml.Sniff(1) != 0) return 1;
        ml.Lock();  // dies holding the mutex too
        up.Notify();
        pause();
        return 0;
    });
    ASSERT_TRUE(up.Wait());
    ML_Memory second("SHXCOM9");
    EXPECT_EQ(second.Sniff(1), ML_INUSE);
    ipc_test::KillAndReap(agent);
    ML_Memory proxy("SHXCOM9");
    EXPECT_EQ(proxy.Connect(1), ML_NOTFOUND);
    ASSERT_EQ(second.Sniff(1), 0);
    ASSERT_EQ(proxy.Connect(1), 0);
    proxy.Lock();  // the dead holder's lock does not stand in the way
    EXPECT_EQ(proxy.Send("ok", 2, 0), 2);
    proxy.Unlock();
    char buf[2];
    second.Lock();
    EXPECT_EQ(second.Recv(buf, 2, 0), 2);
    second.Unlock();
}

}  // namespace
