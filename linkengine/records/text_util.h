// Bounded copies into the fixed text arrays of the records.
#pragma once

#include <cstddef>
#include <cstring>

namespace hxr {

// Copies at most size - 1 characters and always terminates; a null source gives "".
inline void CopyText(char* dst, size_t size, const char* src) {
    if (size == 0) return;
    size_t n = src ? strnlen(src, size - 1) : 0;
    if (n) std::memcpy(dst, src, n);
    dst[n] = '\0';
}

template <size_t N>
inline void CopyText(char (&dst)[N], const char* src) {
    CopyText(dst, N, src);
}

// Length of a fixed array's text, never reading past the array.
template <size_t N>
inline size_t TextLength(const char (&src)[N]) {
    return strnlen(src, N);
}

}  // namespace hxr
