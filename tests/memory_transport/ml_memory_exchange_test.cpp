// Packets between two real processes, both ways, as a proxy and its agent exchange them: each
// side holds the mutex for a whole step and waits for data without it.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "linkengine/transport/ml_memory.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

constexpr char kName[] = "CHXCOM1";

// Payload of packet i: its number, then bytes derived from it.
std::vector<char> Packet(uint32_t i, size_t size) {
    std::vector<char> p(size);
    for (size_t k = 0; k < size; ++k) p[k] = static_cast<char>((i * 31 + k * 7) & 0xFF);
    if (size >= 4) std::memcpy(p.data(), &i, 4);
    return p;
}

// Waits (without the mutex) until data is waiting; bounded so a fault fails instead of hanging.
bool AwaitData(ML_Memory& ml) {
    for (int i = 0; i < 20000; ++i) {
        if (ml.HasRecvData()) return true;
        poll(nullptr, 0, 1);
    }
    return false;
}

// Reads exactly n bytes, under the mutex for each taking step.
bool RecvAll(ML_Memory& ml, char* out, long n) {
    long got = 0;
    while (got < n) {
        if (!AwaitData(ml)) return false;
        ml.Lock();
        long r = ml.Recv(out + got, n - got, 0);
        ml.Unlock();
        if (r < 0) return false;
        got += r;
    }
    return true;
}

const size_t kRequestSizes[] = {4, 1, 5, 100, 1023, 1024, 1025, 4095, 4096};
constexpr uint32_t kPackets = 300;

// The agent: answers each request with its length and up to 1020 of its bytes reversed.
int EchoAgent(ipc_test::Pipe& up) {
    ML_Memory ml(kName);
    if (ml.Sniff(1) != 0) return 1;
    up.Notify();
    for (uint32_t i = 0; i < kPackets; ++i) {
        size_t size = kRequestSizes[i % std::size(kRequestSizes)];
        std::vector<char> request(size);
        if (!RecvAll(ml, request.data(), static_cast<long>(size))) return 2;
        if (request != Packet(i, size)) return 3;
        size_t echo = std::min<size_t>(size, 1020);
        std::vector<char> reply(4 + echo);
        uint32_t len = static_cast<uint32_t>(size);
        std::memcpy(reply.data(), &len, 4);
        for (size_t k = 0; k < echo; ++k) reply[4 + k] = request[echo - 1 - k];
        // A whole reply fits the empty reply lane in one step.
        ml.Lock();
        long sent = ml.Send(reply.data(), static_cast<long>(reply.size()), 0);
        ml.Unlock();
        if (sent != static_cast<long>(reply.size())) return 4;
    }
    return 0;
}

TEST(MLMemoryExchange, RequestsAndRepliesInOrderUpToTheLaneSizes) {
    ipc_test::FreshNamespace fresh;
    ipc_test::Pipe up;
    pid_t agent = ipc_test::Fork([&] { return EchoAgent(up); });
    ASSERT_TRUE(up.Wait());
    ML_Memory proxy(kName);
    ASSERT_EQ(proxy.Connect(1), 0);
    for (uint32_t i = 0; i < kPackets; ++i) {
        size_t size = kRequestSizes[i % std::size(kRequestSizes)];
        std::vector<char> request = Packet(i, size);
        proxy.Lock();
        long sent = proxy.Send(request.data(), static_cast<long>(size), 0);
        proxy.Unlock();
        ASSERT_EQ(sent, static_cast<long>(size)) << i;  // the agent drained the last one
        size_t echo = std::min<size_t>(size, 1020);
        std::vector<char> reply(4 + echo);
        ASSERT_TRUE(RecvAll(proxy, reply.data(), static_cast<long>(reply.size()))) << i;
        uint32_t len;
        std::memcpy(&len, reply.data(), 4);
        ASSERT_EQ(len, size);
        for (size_t k = 0; k < echo; ++k) ASSERT_EQ(reply[4 + k], request[echo - 1 - k]) << i;
    }
    EXPECT_EQ(proxy.HasRecvData(), 0);
    EXPECT_EQ(ipc_test::Join(agent), 0);
}

TEST(MLMemoryExchange, StreamsInBothDirectionsAtOnceThroughFullLanes) {
    ipc_test::FreshNamespace fresh;
    constexpr long kBytes = 200000;
    std::vector<char> up_stream = Packet(1, kBytes);
    std::vector<char> down_stream = Packet(2, kBytes);
    ipc_test::Pipe up;
    ipc_test::Pipe joined;
    pid_t agent = ipc_test::Fork([&] {
        ML_Memory ml(kName);
        if (ml.Sniff(1) != 0) return 1;
        up.Notify();
        if (!joined.Wait()) return 5;  // the proxy's Connect empties both lanes
        // Alternate small writes and odd-sized reads so both lanes fill and drain partially.
        long sent = 0;
        long got = 0;
        std::vector<char> in(kBytes);
        while (sent < kBytes || got < kBytes) {
            ml.Lock();
            if (sent < kBytes) {
                long r = ml.Send(down_stream.data() + sent, std::min(777L, kBytes - sent), 0);
                if (r < 0) return 2;
                sent += r;
            }
            if (got < kBytes && ml.HasRecvData()) {
                long r = ml.Recv(in.data() + got, std::min(1333L, kBytes - got), 0);
                if (r < 0) return 3;
                got += r;
            }
            ml.Unlock();
        }
        return in == up_stream ? 0 : 4;
    });
    ASSERT_TRUE(up.Wait());
    ML_Memory proxy(kName);
    ASSERT_EQ(proxy.Connect(1), 0);
    joined.Notify();
    std::vector<char> in(kBytes);
    long sent = 0;
    long got = 0;
    while (sent < kBytes || got < kBytes) {
        proxy.Lock();
        if (sent < kBytes) {
            long r = proxy.Send(up_stream.data() + sent, std::min(2049L, kBytes - sent), 0);
            if (r < 0) {
                proxy.Unlock();
                break;
            }
            sent += r;
        }
        if (got < kBytes && proxy.HasRecvData()) {
            long r = proxy.Recv(in.data() + got, std::min(300L, kBytes - got), 0);
            if (r < 0) {
                proxy.Unlock();
                break;
            }
            got += r;
        }
        proxy.Unlock();
    }
    ASSERT_EQ(sent, kBytes);
    ASSERT_EQ(got, kBytes);
    EXPECT_TRUE(in == down_stream);
    EXPECT_EQ(ipc_test::Join(agent), 0);
}

}  // namespace
