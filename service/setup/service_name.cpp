#include "service/setup/service_name.h"

namespace hxr::setup {

bool IsValidServiceName(std::string_view name) {
    if (name.empty() || name.size() > kMaxServiceNameLength) return false;
    if (name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == ':' || c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace hxr::setup
