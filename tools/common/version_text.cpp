#include "tools/common/version_text.h"

namespace hxtools {

std::string VersionText(const std::string& program, const std::string& library_version) {
    return program + " " + HXR_PROJECT_VERSION + " (link library " + library_version + ")";
}

}  // namespace hxtools
