// The service's fixed texts: the application it runs, its one argument, and the titles its main
// window has in the three languages (the application's own title text).
#pragma once

#include <array>
#include <string_view>

namespace hxr::service {

// 101: the application's file, in the service's own folder.
inline constexpr std::string_view kApplicationFile = "HxrTransfer";
// 102: the application's whole command line.
inline constexpr std::string_view kApplicationSwitch = "-d";
// 103, 104, 105: the main window's title in Japanese, English and Chinese.
inline constexpr std::array<std::string_view, 3> kApplicationTitles = {
    "HX-Rシリーズ データ転送ソフト",
    "HX-R Series Data Transfer Software",
    "HX-R系列 数据传送软件",
};

// How long the application may take to close before it is killed.
inline constexpr int kCloseWaitMs = 10000;
// The time systemd is asked to grant for starting and for stopping.
inline constexpr long long kExtendTimeoutUsec = 20000000;

}  // namespace hxr::service
