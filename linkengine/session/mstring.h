// A length-prefixed text as it travels inside messages.
//
// Byte form: i32 length, then length + 1 bytes (the characters and their NUL).
#pragma once

#include <cstdint>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/message.h"

class MString : public MTransable {
  public:
    static constexpr int kCapacity = 260;  // array size, NUL included
    static constexpr int kMaxLength = kCapacity - 1;

    MString() = default;
    explicit MString(const char* text) { Set(text); }

    // Length recomputed from the text, plus the length field and the NUL.
    long GetSize() const override;
    long Serialize(unsigned char* buf, long capacity) override;
    // Accepts a length of 0 ... 259 whose bytes are all there; anything else leaves the text
    // empty and returns pos unchanged, so the fields after it are read from the length field.
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;

    // Copies at most 259 characters and terminates; null gives the empty text.
    void Set(const char* text);
    const char* Text() const { return text_; }
    int32_t Length() const { return length_; }

    // Cursor forms used by the messages that embed a text. Write expects the room to be checked.
    void Write(hxr::ByteWriter& w) const;
    void Read(hxr::ByteReader& r);

  private:
    int32_t length_ = 0;
    char text_[kCapacity] = {};
};

void SetMString(MString& str, const char* text);
