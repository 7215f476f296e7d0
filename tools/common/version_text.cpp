#include "tools/common/version_text.h"

#include "linkengine/session/version.h"

namespace hxtools {

std::string VersionText(const std::string& program) {
    return program + " " + HXR_PROJECT_VERSION + " (link library " + hxr::kLinkLibraryVersion + ")";
}

}  // namespace hxtools
