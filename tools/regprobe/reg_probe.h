// The registry probe: one registry value turned into a 32-bit result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace regprobe {

inline constexpr int32_t kKeyNotOpened = -1;  // the key cannot be opened for reading
inline constexpr int32_t kValueNotRead = -2;  // missing, or larger than the 8-byte buffer
inline constexpr int32_t kBadArgument = -3;   // not one argument, malformed, unknown root
inline constexpr int32_t kNoMemory = -4;      // no memory for the working copy

// Gets the buffer for the working copy of the argument; null means no memory.
using Allocate = char* (*)(size_t size);

// `args` are the command-line arguments after the program name. Returns the DWORD value, 0 for a
// key alone or a value of another type, or one of the codes above.
int32_t Probe(std::span<const char* const> args);
// A null allocate takes the default one. why, when given, receives the reason of a failure for a
// person ("no such key ... in FILE").
int32_t Probe(std::span<const char* const> args, Allocate allocate, std::string* why = nullptr);

}  // namespace regprobe
