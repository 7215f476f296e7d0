// The fixed texts of the progress dialog in the library's three languages.
#pragma once

namespace hxrqt {

// Control ids of the dialog; each widget's object name is its id.
inline constexpr int kIdFileName = 1000;
inline constexpr int kIdByteCount = 1001;
inline constexpr int kIdBar = 1002;
inline constexpr int kIdState = 1003;
inline constexpr int kIdBytesLabel = 1004;
inline constexpr int kIdTopMost = 1006;
inline constexpr int kIdPort = 1007;
inline constexpr int kIdWarning = 1008;

struct DialogTexts {
    const char* bytes_label;  // 1004
    const char* top_most;     // 1006
    const char* warning;      // 1008
};

// The texts of the language the offset selects (0, 10000 or 20000; anything else English).
const DialogTexts& DialogTextsFor(int language_offset);

}  // namespace hxrqt
