// The packets that carry messages between processes, one per seqpacket record. Both ends run on
// the same machine, so fields are in the machine's own byte order; the decoder still checks
// every size, since a packet comes from another process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::msg::wire {

enum class Kind : uint32_t {
    kPost = 1,         // message to the connection's window, no answer
    kSend = 2,         // message to the connection's window, answered by kReply
    kReply = 3,        // result of a kSend
    kDescribe = 4,     // question for the window's owner, class and title
    kDescription = 5,  // answer to kDescribe
};

inline constexpr uint32_t kMagic = 0x4d525848;  // "HXRM"
inline constexpr size_t kMaxPacket = 1024;
inline constexpr size_t kMaxText = 255;

struct Packet {
    Kind kind = Kind::kPost;
    uint64_t seq = 0;
    // kPost, kSend
    uint32_t message = 0;
    uint64_t wparam = 0;
    int64_t lparam = 0;
    // kReply
    int64_t result = 0;
    // kDescription
    bool found = false;
    int32_t pid = 0;
    int32_t tid = 0;
    uint64_t start_time = 0;
    uint64_t serial = 0;
    std::string class_name;
    std::string title;
};

// Texts longer than kMaxText are cut.
std::vector<uint8_t> Encode(const Packet& packet);
// Nothing for a packet of a wrong size, magic or kind.
std::optional<Packet> Decode(const uint8_t* data, size_t size);

}  // namespace plat::msg::wire
