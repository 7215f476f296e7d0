#include "linkengine/transport/shared_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/ipc_shared_block.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

HXCOMM_TransProgress Progress(int32_t status, const char* file, uint64_t done) {
    HXCOMM_TransProgress p{};
    p.status = status;
    std::snprintf(p.filename, sizeof p.filename, "%s", file);
    p.filesize = 1000;
    p.trans_size = done;
    return p;
}

std::string OwnBlockName() {
    char name[32];
    SharedMemory::BlockName(getpid(), name, sizeof name);
    return name;
}

TEST(SharedMemory, BlockNameIsLowerCaseHexWithoutZeros) {
    char name[32];
    SharedMemory::BlockName(0x1a2b, name, sizeof name);
    EXPECT_STREQ(name, "HXCOMM_CTP1a2b");
    SharedMemory::BlockName(0x7fffffff, name, sizeof name);
    EXPECT_STREQ(name, "HXCOMM_CTP7fffffff");
}

TEST(SharedMemory, WithoutABlockEveryAccessorIsANoOp) {
    SharedMemory none;
    char name[65] = "unchanged";
    none.GetHTName(name);
    EXPECT_STREQ(name, "");
    none.SetHTName("x");
    none.IsConnect(5);
    EXPECT_EQ(none.IsConnect(), 0);
    EXPECT_EQ(none.GetRemoteProcess(), 0u);
    EXPECT_EQ(none.GetVersionInfo(), nullptr);
    none.SetVersionInfo(_HTVersionInfo{});
    HXCOMM_TransProgress p = Progress(1, "a", 1);
    EXPECT_EQ(none.GetClientAddress(&p), 0u);
    EXPECT_EQ(none.FileCount(), nullptr);
    EXPECT_EQ(none.FileEntries(), nullptr);
    EXPECT_EQ(none.ProgressSlots(), nullptr);
}

TEST(SharedMemory, ProxyStoresBothHalvesOfItsViewAddressAndItsProcessId) {
    ipc_test::FreshNamespace fresh;
    SharedMemory agent;
    agent.OpenForServer();
    ASSERT_NE(agent.ProgressSlots(), nullptr);
    SharedMemory proxy;
    proxy.OpenForClient(getpid());
    ASSERT_NE(proxy.ProgressSlots(), nullptr);
    plat::ipc::SharedBlock raw;
    ASSERT_TRUE(raw.Open(OwnBlockName()));
    ASSERT_EQ(raw.size(), 289637u);
    const auto* bytes = static_cast<const unsigned char*>(raw.data());
    auto view = reinterpret_cast<uintptr_t>(proxy.ProgressSlots());
    uint32_t low;
    uint32_t high;
    std::memcpy(&low, bytes + 0, 4);
    std::memcpy(&high, bytes + 289479, 4);  // the first reserved bytes
    EXPECT_EQ(low, static_cast<uint32_t>(view));
    EXPECT_EQ(high, static_cast<uint32_t>(static_cast<uint64_t>(view) >> 32));
    EXPECT_EQ(agent.GetRemoteProcess(), static_cast<uint32_t>(getpid()));
}

TEST(SharedMemory, ProgressGoesToTheSlotOfItsStatusAtTheProxysAddress) {
    ipc_test::FreshNamespace fresh;
    SharedMemory agent;
    agent.OpenForServer();
    SharedMemory proxy;
    proxy.OpenForClient(getpid());
    auto slots = reinterpret_cast<uint64_t>(proxy.ProgressSlots());
    for (int32_t status = 0; status < 5; ++status) {
        HXCOMM_TransProgress p = Progress(status, "\\data\\file.txt", 100u + status);
        uint64_t address = agent.GetClientAddress(&p);
        EXPECT_EQ(address, slots + static_cast<uint64_t>(status) * 280) << status;
        // The address is meaningful in the proxy's process: the record is there.
        const auto* seen = reinterpret_cast<const HXCOMM_TransProgress*>(address);
        EXPECT_EQ(std::memcmp(seen, &p, sizeof p), 0) << status;
    }
    // Status 2 sits at block offset 564.
    plat::ipc::SharedBlock raw;
    ASSERT_TRUE(raw.Open(OwnBlockName()));
    int32_t status_at_564;
    std::memcpy(&status_at_564, static_cast<char*>(raw.data()) + 564, 4);
    EXPECT_EQ(status_at_564, 2);
    // Slots never overwrite one another, and statuses outside 0 ... 4 are refused.
    HXCOMM_TransProgress before = proxy.ProgressSlots()[4];
    for (int32_t bad : {5, -1, 1000}) {
        HXCOMM_TransProgress p = Progress(bad, "x", 1);
        EXPECT_EQ(agent.GetClientAddress(&p), 0u);
    }
    EXPECT_EQ(std::memcmp(&proxy.ProgressSlots()[4], &before, sizeof before), 0);
    EXPECT_EQ(agent.GetClientAddress(nullptr), 0u);
}

TEST(SharedMemory, AgentPublishesStateNameVersionAndListingToTheProxyProcess) {
    ipc_test::FreshNamespace fresh;
    ipc_test::Pipe up;
    ipc_test::Pipe opened;
    ipc_test::Pipe published;
    pid_t agent_pid = ipc_test::Fork([&] {
        SharedMemory agent;
        agent.OpenForServer();
        if (agent.FileEntries() == nullptr) return 1;
        agent.SetHTName("too early");  // the proxy's Init clears it
        agent.IsConnect(5);
        up.Notify();
        if (!opened.Wait()) return 2;
        if (agent.GetRemoteProcess() != static_cast<uint32_t>(getppid())) return 3;
        agent.SetHTName(std::string(70, 'T').c_str());  // cut at 64
        agent.IsConnect(1);
        _HTVersionInfo v{};
        std::strcpy(v.text1, "BHT-1");
        agent.SetVersionInfo(v);
        *agent.FileCount() = 2;
        std::strcpy(agent.FileEntries()[0].filename, "A.TXT");
        std::strcpy(agent.FileEntries()[999].filename, "LAST.TXT");
        published.Notify();
        opened.Wait();  // stay until the proxy has read
        return 0;
    });
    ASSERT_TRUE(up.Wait());
    SharedMemory proxy;
    proxy.OpenForClient(agent_pid);
    ASSERT_NE(proxy.FileEntries(), nullptr);
    char name[65];
    proxy.GetHTName(name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(proxy.IsConnect(), 0);
    opened.Notify();
    ASSERT_TRUE(published.Wait());
    proxy.GetHTName(name);
    EXPECT_EQ(std::string(name), std::string(64, 'T'));
    EXPECT_EQ(proxy.IsConnect(), 1);
    ASSERT_NE(proxy.GetVersionInfo(), nullptr);
    EXPECT_STREQ(proxy.GetVersionInfo()->text1, "BHT-1");
    EXPECT_EQ(*proxy.FileCount(), 2u);
    EXPECT_STREQ(proxy.FileEntries()[0].filename, "A.TXT");
    EXPECT_STREQ(proxy.FileEntries()[999].filename, "LAST.TXT");
    opened.Notify();
    EXPECT_EQ(ipc_test::Join(agent_pid), 0);
}

TEST(SharedMemory, ProhibitMakesEveryAccessorANoOp) {
    ipc_test::FreshNamespace fresh;
    SharedMemory agent;
    agent.OpenForServer();
    SharedMemory proxy;
    proxy.OpenForClient(getpid());
    agent.SetHTName("HT1");
    agent.IsConnect(1);
    agent.Prohibit();
    EXPECT_EQ(agent.IsConnect(), 0);
    agent.SetHTName("changed");
    agent.IsConnect(4);
    char name[65];
    agent.GetHTName(name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(agent.FileEntries(), nullptr);
    HXCOMM_TransProgress p = Progress(0, "x", 1);
    EXPECT_EQ(agent.GetClientAddress(&p), 0u);
    proxy.GetHTName(name);
    EXPECT_STREQ(name, "HT1");
    EXPECT_EQ(proxy.IsConnect(), 1);
}

TEST(SharedMemory, SecondServerAndMissingAgentKeepNoBlock) {
    ipc_test::FreshNamespace fresh;
    SharedMemory first;
    first.OpenForServer();
    ASSERT_NE(first.FileCount(), nullptr);
    SharedMemory second;
    second.OpenForServer();
    EXPECT_EQ(second.FileCount(), nullptr);
    SharedMemory proxy;
    proxy.OpenForClient(getpid() + 100000);
    EXPECT_EQ(proxy.FileCount(), nullptr);
    // A closed agent's block is gone for proxies that come later.
    first.Close();
    proxy.OpenForClient(getpid());
    EXPECT_EQ(proxy.FileCount(), nullptr);
}

}  // namespace
