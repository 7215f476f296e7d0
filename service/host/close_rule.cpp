#include "service/host/close_rule.h"

#include <algorithm>

#include "service/host/service_texts.h"

namespace hxr::service {

bool IsCloseTarget(std::string_view class_name, std::string_view title) {
    if (class_name == "tooltips_class32" || class_name == "ComboLBox") return false;
    return std::find(kApplicationTitles.begin(), kApplicationTitles.end(), title) !=
           kApplicationTitles.end();
}

std::vector<plat::msg::HWND> PickCloseTargets(const std::vector<plat::msg::WindowInfo>& windows) {
    std::vector<plat::msg::HWND> out;
    for (const auto& w : windows) {
        if (IsCloseTarget(w.class_name, w.title)) out.push_back(w.hwnd);
    }
    return out;
}

}  // namespace hxr::service
