/*
 * Writes and parses the eight-byte packet header without doing any I/O. The reader takes header
 * bytes singly through the scanner, then has the payload read straight into the caller's buffer.
 */
#include "linkengine/transport/ml_lan_packet.h"

void EncodeLanHeader(uint32_t length, unsigned char out[kLanHeaderSize]) {
    for (size_t i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(kLanMarker[i]);
    for (size_t i = 0; i < 4; ++i) out[4 + i] = static_cast<unsigned char>(length >> (8 * i));
}

bool LanHeaderScanner::Feed(unsigned char byte) {
    if (matched_ < 4) {
        if (byte == static_cast<unsigned char>(kLanMarker[matched_])) {
            ++matched_;
        } else {
            matched_ = byte == static_cast<unsigned char>(kLanMarker[0]) ? 1 : 0;
        }
        return false;
    }
    // matched_ runs from 4 to 7 here, giving shifts of 0 to 24: the bytes 00 08 00 00 make 2048.
    length_ |= static_cast<uint32_t>(byte) << (8 * (matched_ - 4));
    return ++matched_ == kLanHeaderSize;
}

char* LanPacketReader::Target() {
    return in_header_ ? &header_byte_ : buf_ + got_;
}

size_t LanPacketReader::Wanted() const {
    return in_header_ ? 1 : Length() - got_;
}

LanPacketReader::Status LanPacketReader::Commit(size_t n) {
    if (in_header_) {
        if (n == 0 || !scanner_.Feed(static_cast<unsigned char>(header_byte_))) {
            return Status::NeedMore;
        }
        // Checked before any payload is accepted, so a length beyond the buffer never leads to a
        // write.
        if (Length() > size_) return Status::TooLarge;
        in_header_ = false;
        return Length() == 0 ? Status::Complete : Status::NeedMore;
    }
    got_ += n < Wanted() ? n : Wanted();
    return got_ == Length() ? Status::Complete : Status::NeedMore;
}
