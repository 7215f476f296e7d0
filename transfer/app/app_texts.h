// Text numbers of the application program and its output on the standard streams.
#pragma once

#include <QString>
#include <cstdio>

namespace hxr::transfer::app {

inline constexpr int kTextAlreadyRunning = 107;
inline constexpr int kTextInitFailed = 7008;
inline constexpr int kTextUsage = 63040;
inline constexpr int kTextUnknownArgument = 63041;  // %1 the argument
inline constexpr int kTextNoDisplay = 63042;
inline constexpr int kTextServiceRefused = 63043;    // a second "-d" instance
inline constexpr int kTextVersion = 63044;           // %1 program, %2 version, %3 API, %4 Qt
inline constexpr int kTextDataFolderFailed = 63045;  // %1 folder, %2 error
inline constexpr int kTextDesktopFailed = 63046;     // %1 program, %2 error
inline constexpr int kTextRestoredOnRequest = 63047;
inline constexpr int kTextBadScreen = 63022;  // %1 the value after --screen
inline constexpr int kTextScreenMissing = 63023;
inline constexpr int kTextScreenWithService = 63024;

// Writes `text` and a line end; with `one_line`, line breaks inside become blanks, so that a
// journal keeps it as one entry.
void PrintText(std::FILE* to, const QString& text, bool one_line = true);

}  // namespace hxr::transfer::app
