// Colours of the screens are kept as COLORREF values (0x00BBGGRR), as the texts and settings
// give them.
#pragma once

#include <QColor>
#include <cstdint>

namespace hxr::transfer {

constexpr std::uint32_t kScreenBackground = 0xE6E6E6;
constexpr std::uint32_t kLauncherBackground = 0xF5F5F5;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kListeningGreen = 0x90FF90;
constexpr std::uint32_t kVersionBoxBlue = 0xFEF0E7;
constexpr std::uint32_t kBlack = 0x000000;

inline QColor FromColorRef(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace hxr::transfer
