#include "platform/msg_wire.h"

#include <cstring>

namespace plat::msg::wire {
namespace {

class Writer {
  public:
    template <typename T>
    void Put(T value) {
        const size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &value, sizeof(T));
    }
    void PutText(const std::string& text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <typename T>
    bool Get(T* value) {
        if (size_ - at_ < sizeof(T)) return false;
        std::memcpy(value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetText(size_t length, std::string* text) {
        if (size_ - at_ < length) return false;
        text->assign(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return true;
    }
    bool AtEnd() const { return at_ == size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::string Cut(const std::string& text) {
    return text.size() > kMaxText ? text.substr(0, kMaxText) : text;
}

}  // namespace

std::vector<uint8_t> Encode(const Packet& packet) {
    Writer w;
    w.Put<uint32_t>(kMagic);
    w.Put<uint32_t>(static_cast<uint32_t>(packet.kind));
    w.Put<uint64_t>(packet.seq);
    switch (packet.kind) {
        case Kind::kPost:
        case Kind::kSend:
            w.Put<uint32_t>(packet.message);
            w.Put<uint64_t>(packet.wparam);
            w.Put<int64_t>(packet.lparam);
            break;
        case Kind::kReply:
            w.Put<int64_t>(packet.result);
            break;
        case Kind::kDescribe:
            break;
        case Kind::kDescription: {
            const std::string cls = Cut(packet.class_name);
            const std::string title = Cut(packet.title);
            w.Put<uint8_t>(packet.found ? 1 : 0);
            w.Put<int32_t>(packet.pid);
            w.Put<int32_t>(packet.tid);
            w.Put<uint64_t>(packet.start_time);
            w.Put<uint64_t>(packet.serial);
            w.Put<uint8_t>(static_cast<uint8_t>(cls.size()));
            w.Put<uint8_t>(static_cast<uint8_t>(title.size()));
            w.PutText(cls);
            w.PutText(title);
            break;
        }
    }
    return w.Take();
}

std::optional<Packet> Decode(const uint8_t* data, size_t size) {
    if (data == nullptr || size > kMaxPacket) return std::nullopt;
    Reader r(data, size);
    uint32_t magic = 0;
    uint32_t kind = 0;
    Packet p;
    if (!r.Get(&magic) || magic != kMagic || !r.Get(&kind) || !r.Get(&p.seq)) return std::nullopt;
    switch (kind) {
        case static_cast<uint32_t>(Kind::kPost):
        case static_cast<uint32_t>(Kind::kSend):
            if (!r.Get(&p.message) || !r.Get(&p.wparam) || !r.Get(&p.lparam)) return std::nullopt;
            break;
        case static_cast<uint32_t>(Kind::kReply):
            if (!r.Get(&p.result)) return std::nullopt;
            break;
        case static_cast<uint32_t>(Kind::kDescribe):
            break;
        case static_cast<uint32_t>(Kind::kDescription): {
            uint8_t found = 0;
            uint8_t cls_len = 0;
            uint8_t title_len = 0;
            if (!r.Get(&found) || found > 1 || !r.Get(&p.pid) || !r.Get(&p.tid) ||
                !r.Get(&p.start_time) || !r.Get(&p.serial) || !r.Get(&cls_len) ||
                !r.Get(&title_len) || !r.GetText(cls_len, &p.class_name) ||
                !r.GetText(title_len, &p.title)) {
                return std::nullopt;
            }
            p.found = found == 1;
            break;
        }
        default:
            return std::nullopt;
    }
    if (!r.AtEnd()) return std::nullopt;
    p.kind = static_cast<Kind>(kind);
    return p;
}

}  // namespace plat::msg::wire
