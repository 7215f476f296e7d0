// Which windows of the application are asked to close when the service stops: its titled
// top-level windows, never the helper pop-ups a toolkit makes with the same title.
#pragma once

#include <string_view>
#include <vector>

#include "platform/msg_api.h"

namespace hxr::service {

// True for a window whose title is one of the main window's titles exactly and whose class is
// not a tooltip or drop-down list.
bool IsCloseTarget(std::string_view class_name, std::string_view title);

// The windows of `windows` that IsCloseTarget picks, in their order.
std::vector<plat::msg::HWND> PickCloseTargets(const std::vector<plat::msg::WindowInfo>& windows);

}  // namespace hxr::service
