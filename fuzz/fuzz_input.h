// A fuzzer's input read front to back, as the script of a peer: past its end every byte reads
// as 0 and every run is empty, so a short input is a peer that falls silent.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t Byte() { return empty() ? 0 : data_[pos_++]; }
    // The next n bytes, fewer at the end.
    std::span<const uint8_t> Bytes(size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        const std::span<const uint8_t> out(data_ + pos_, n);
        pos_ += n;
        return out;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
