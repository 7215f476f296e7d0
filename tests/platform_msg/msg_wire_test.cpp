// Packets between processes and the names of window sockets.
#include "platform/msg_wire.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/msg_names.h"

namespace plat::msg {
namespace {

using wire::Kind;
using wire::Packet;

std::vector<uint8_t> Bytes(const Packet& p) {
    return wire::Encode(p);
}

TEST(MsgWire, EveryKindRoundTrips) {
    Packet post;
    post.kind = Kind::kPost;
    post.seq = 9;
    post.message = 0x83A6;
    post.wparam = ~uint64_t{0};
    post.lparam = -1234567890123;
    Packet reply;
    reply.kind = Kind::kReply;
    reply.seq = 77;
    reply.result = -319;
    Packet description;
    description.kind = Kind::kDescription;
    description.found = true;
    description.pid = 4242;
    description.tid = 4243;
    description.start_time = 1ull << 50;
    description.serial = 3;
    description.class_name = "DmyWindow";
    description.title = std::string(300, 'x');  // cut to the limit
    for (const Packet& p : {post, reply, description}) {
        const auto bytes = Bytes(p);
        const auto back = wire::Decode(bytes.data(), bytes.size());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, p.kind);
        EXPECT_EQ(back->seq, p.seq);
        EXPECT_EQ(back->message, p.message);
        EXPECT_EQ(back->wparam, p.wparam);
        EXPECT_EQ(back->lparam, p.lparam);
        EXPECT_EQ(back->result, p.result);
        EXPECT_EQ(back->pid, p.pid);
        EXPECT_EQ(back->start_time, p.start_time);
        EXPECT_EQ(back->class_name, p.class_name);
        EXPECT_EQ(back->title, p.title.substr(0, wire::kMaxText));
    }
}

TEST(MsgWire, MalformedPacketsAreRefused) {
    Packet description;
    description.kind = Kind::kDescription;
    description.found = true;
    description.class_name = "abc";
    description.title = "de";
    const auto good = Bytes(description);
    const size_t lengths_at = good.size() - 5 - 2;  // the two length bytes before the texts
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
    auto bad_magic = good;
    bad_magic[0] ^= 0xFF;
    cases.push_back({"magic", bad_magic});
    auto bad_kind = good;
    bad_kind[4] = 99;
    cases.push_back({"kind", bad_kind});
    auto extra = good;
    extra.push_back(0);
    cases.push_back({"trailing byte", extra});
    cases.push_back({"cut text", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    auto long_class = good;
    long_class[lengths_at] = 200;  // claims more text than the packet holds
    cases.push_back({"class length", long_class});
    auto found = good;
    found[16] = 2;
    cases.push_back({"found flag", found});
    cases.push_back({"oversized", std::vector<uint8_t>(wire::kMaxPacket + 1, 0)});
    for (const auto& c : cases) {
        EXPECT_FALSE(wire::Decode(c.bytes.data(), c.bytes.size())) << c.what;
    }
    EXPECT_TRUE(wire::Decode(good.data(), good.size()));
    EXPECT_FALSE(wire::Decode(nullptr, 0));
}

TEST(MsgNames, SocketTableGivesTheWindowsOfOneNamespace) {
    const std::string table =
        "Num       RefCount Protocol Flags    Type St Inode Path\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1001 @hxr.ns1.w.0000002a\n"
        "0000000000000000: 00000003 00000000 00000000 0005 03 1002 @hxr.ns1.w.0000002a\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1003 @hxr.ns1.w.deadbeef\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1004 @hxr.ns2.w.00000001\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1005 @hxr.ns1.w.DEADBEEF\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1006 @hxr.ns1.w.00000000\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1007 @hxr.ns1.w.123\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1008 @hxr.ns1.w.1234567890\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1009 /run/hxr.ns1.w.00000005\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1010\n"
        "0000000000000000: 00000002 00000000 00010000 0005 01 1011 @hxr.ns1.w.0000000g";
    EXPECT_EQ(names::ParseSocketTable(table, "ns1"), (std::vector<uint32_t>{0x2a, 0xdeadbeef}));
    EXPECT_EQ(names::ParseSocketTable(table, "ns2"), (std::vector<uint32_t>{1}));
    EXPECT_TRUE(names::ParseSocketTable(table, "ns").empty());
    EXPECT_TRUE(names::ParseSocketTable("", "ns1").empty());
}

TEST(MsgNames, NamespaceComesFromTheEnvironmentWhenUsable) {
    const char* saved = std::getenv("HXR_IPC_NS");
    const std::string keep = saved ? saved : "";
    const std::string fallback = "u" + std::to_string(getuid());
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {
        {"run-42.a_b", "run-42.a_b"},
        {"", fallback},
        {"has space", fallback},
        {"slash/no", fallback},
        {"x", "x"},
        {"0123456789012345678901234567890123456789012345678901234567890123456", fallback},
    };
    for (const auto& c : cases) {
        setenv("HXR_IPC_NS", c.value, 1);
        EXPECT_EQ(names::NamespaceFromEnvironment(), c.expected) << c.value;
    }
    unsetenv("HXR_IPC_NS");
    EXPECT_EQ(names::NamespaceFromEnvironment(), fallback);
    if (saved) setenv("HXR_IPC_NS", keep.c_str(), 1);
}

TEST(MsgNames, WindowNameIsAbstractAndCarriesTheId) {
    const auto name = names::WindowSocketName("abc", 0x1f);
    EXPECT_EQ(name.addr.sun_path[0], '\0');
    const std::string text(name.addr.sun_path + 1,
                           name.length - offsetof(sockaddr_un, sun_path) - 1);
    EXPECT_EQ(text, "hxr.abc.w.0000001f");
}

TEST(MsgNames, StartTimeOfThisProcessIsKnownAndOfNoProcessNot) {
    EXPECT_TRUE(names::ProcessStartTime(getpid()));
    EXPECT_FALSE(names::ProcessStartTime(-1));
}

}  // namespace
}  // namespace plat::msg
