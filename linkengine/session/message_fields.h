// Byte forms described once: a message lists the fields that follow its type code, in wire
// order, and its size, its writer and its reader all come from that one list.
//
// A field is a member pointer, and the member's type fixes its wire form:
//   uint8_t, uint16_t, uint32_t, uint64_t, int32_t   that many bytes, little-endian
//   unsigned char[N]                                  N bytes as they are
//   a text or a time (GetSize, Write, Read)           its own form
//   Counted{count, bytes}                             u16 count, then that many bytes of an array
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/message_io.h"

namespace hxr {

// Size of a message that has no byte form: larger than any packet, so a receiver reports the
// size mismatch and a sender finds no buffer large enough.
constexpr long kNoByteForm = 0x7FFFFFFF;

template <class T>
concept WireInteger = std::same_as<T, uint8_t> || std::same_as<T, uint16_t> ||
    std::same_as<T, uint32_t> || std::same_as<T, uint64_t> || std::same_as<T, int32_t>;

template <class T>
concept WireBytes = std::is_bounded_array_v<T> && std::same_as<std::remove_extent_t<T>, uint8_t>;

// A field object that knows its own form.
template <class T>
concept WireObject = requires(const T& c, T& m, ByteWriter& w, ByteReader& r) {
    { c.GetSize() } -> std::convertible_to<long>;
    c.Write(w);
    m.Read(r);
};

// A u16 count and that many bytes of a fixed array. A count above the array's size has no byte
// form; read, it leaves the array empty and nothing past the count is consumed.
template <class Owner, size_t N>
struct Counted {
    uint16_t Owner::*count;
    uint8_t (Owner::*bytes)[N];
};
template <class Owner, size_t N>
Counted(uint16_t Owner::*, uint8_t (Owner::*)[N]) -> Counted<Owner, N>;

namespace fields {

template <class Msg, class Owner, class M>
long SizeOf(const Msg& msg, M Owner::*field) {
    if constexpr (WireInteger<M> || WireBytes<M>) {
        return static_cast<long>(sizeof(M));
    } else {
        static_assert(WireObject<M>, "a field needs a wire form");
        return (msg.*field).GetSize();
    }
}

template <class Msg, class Owner, size_t N>
long SizeOf(const Msg& msg, const Counted<Owner, N>& field) {
    const uint16_t n = msg.*field.count;
    return n <= N ? 2 + static_cast<long>(n) : kNoByteForm;
}

template <class Msg, class Owner, class M>
void Write(ByteWriter& w, const Msg& msg, M Owner::*field) {
    const M& v = msg.*field;
    if constexpr (std::same_as<M, uint8_t>) {
        w.U8(v);
    } else if constexpr (std::same_as<M, uint16_t>) {
        w.U16(v);
    } else if constexpr (std::same_as<M, uint32_t>) {
        w.U32(v);
    } else if constexpr (std::same_as<M, uint64_t>) {
        w.U64(v);
    } else if constexpr (std::same_as<M, int32_t>) {
        w.I32(v);
    } else if constexpr (WireBytes<M>) {
        w.Bytes(v, sizeof v);
    } else {
        v.Write(w);
    }
}

template <class Msg, class Owner, size_t N>
void Write(ByteWriter& w, const Msg& msg, const Counted<Owner, N>& field) {
    const uint16_t n = msg.*field.count;
    w.U16(n);
    w.Bytes(msg.*field.bytes, n);
}

template <class Msg, class Owner, class M>
void Read(ByteReader& r, Msg& msg, M Owner::*field) {
    M& v = msg.*field;
    if constexpr (std::same_as<M, uint8_t>) {
        v = r.U8();
    } else if constexpr (std::same_as<M, uint16_t>) {
        v = r.U16();
    } else if constexpr (std::same_as<M, uint32_t>) {
        v = r.U32();
    } else if constexpr (std::same_as<M, uint64_t>) {
        v = r.U64();
    } else if constexpr (std::same_as<M, int32_t>) {
        v = r.I32();
    } else if constexpr (WireBytes<M>) {
        r.Bytes(v, sizeof v);
    } else {
        v.Read(r);
    }
}

template <class Msg, class Owner, size_t N>
void Read(ByteReader& r, Msg& msg, const Counted<Owner, N>& field) {
    const uint16_t n = r.U16();
    msg.*field.count = n;
    std::memset(msg.*field.bytes, 0, N);
    if (n <= N) r.Bytes(msg.*field.bytes, n);
}

}  // namespace fields

// Bytes of the type code and the fields; kNoByteForm when one field has none.
template <class Msg, class... F>
long FieldsSize(const Msg& msg, const std::tuple<F...>& list) {
    return std::apply(
        [&](const auto&... f) {
            long total = 2;
            bool formed = true;
            const auto add = [&](long n) {
                formed = formed && n != kNoByteForm;
                total += n;
            };
            (add(fields::SizeOf(msg, f)), ...);
            return formed ? total : kNoByteForm;
        },
        list);
}

// Writes the type code and the fields; 0 (nothing written) when the capacity is too small.
template <class Msg, class... F>
long WriteFields(unsigned char* buf, long capacity, uint16_t type, const Msg& msg,
                 const std::tuple<F...>& list) {
    const long size = FieldsSize(msg, list);
    if (size == kNoByteForm || !Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type);
    std::apply([&](const auto&... f) { (fields::Write(w, msg, f), ...); }, list);
    return size;
}

// Reads the fields from pos (the type code already taken), never past end.
template <class Msg, class... F>
const unsigned char* ReadFields(const unsigned char* pos, const unsigned char* end, Msg& msg,
                                const std::tuple<F...>& list) {
    ByteReader r = ReaderOf(pos, end);
    std::apply([&](const auto&... f) { (fields::Read(r, msg, f), ...); }, list);
    return r.Cursor();
}

}  // namespace hxr

// A message whose byte form is its type code and the fields Self::Fields() lists. Self makes
// this base its friend, so the list may name private members.
template <class Self, class Base>
class PlainMessage : public Base {
  public:
    using Base::Base;

    long GetSize() const override { return hxr::FieldsSize(Me(), Self::Fields()); }
    long Serialize(unsigned char* buf, long capacity) override {
        return hxr::WriteFields(buf, capacity, this->type_, Me(), Self::Fields());
    }
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override {
        return hxr::ReadFields(pos, end, static_cast<Self&>(*this), Self::Fields());
    }

  private:
    const Self& Me() const { return static_cast<const Self&>(*this); }
};
