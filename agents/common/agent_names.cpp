#include "agents/common/agent_names.h"

#include <sys/stat.h>

namespace agents {

std::string SessionLogPath(std::string_view link_name) {
    struct stat st {};
    if (link_name.empty() || ::stat(kLogFolder, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    std::string path(kLogFolder);
    path += '/';
    path += link_name;
    path += ".log";
    return path;
}

std::string PortLabel(std::string_view link_name) {
    constexpr size_t kSkip = 3;
    return link_name.size() > kSkip ? std::string(link_name.substr(kSkip)) : std::string();
}

}  // namespace agents
