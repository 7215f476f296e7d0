#include "tools/hxrterm/naming_transport.h"

#include <cstdint>
#include <cstring>

namespace {

// u16 type, u16 version or result, u16 size field, 7 bytes of time: then the name's text form
// (i32 length, the characters, a NUL).
constexpr size_t kNameOffset = 13;
constexpr size_t kMaxName = 64;
constexpr uint16_t kConnectTypes[] = {32, 16, 33};

uint16_t ReadU16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1])
                                                                        << 8);
}

}  // namespace

std::vector<char> RenameConnectPacket(const char* packet, size_t size, const std::string& name) {
    if (size < kNameOffset + 5) return {};
    const uint16_t type = ReadU16(packet);
    bool connect = false;
    for (uint16_t t : kConnectTypes) connect = connect || t == type;
    if (!connect) return {};
    const std::string kept = name.substr(0, kMaxName);
    std::vector<char> out(packet, packet + kNameOffset);
    const uint32_t length = static_cast<uint32_t>(kept.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(length >> (8 * i)));
    out.insert(out.end(), kept.begin(), kept.end());
    out.push_back('\0');
    return out;
}

NamingTransport::NamingTransport(MiddleLayer* inner, std::string name)
    : inner_(inner), name_(std::move(name)) {}

long NamingTransport::Send(const char* buf, long size, long timeout) {
    if (name_.empty() || size <= 0) return inner_->Send(buf, size, timeout);
    packet_ = RenameConnectPacket(buf, static_cast<size_t>(size), name_);
    if (packet_.empty()) return inner_->Send(buf, size, timeout);
    const long sent = inner_->Send(packet_.data(), static_cast<long>(packet_.size()), timeout);
    return sent == static_cast<long>(packet_.size()) ? size : sent;
}
