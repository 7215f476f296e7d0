#include "platform/msg_names.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace plat::msg::names {
namespace {

bool UsableNamespace(std::string_view ns) {
    if (ns.empty() || ns.size() > 64) return false;
    for (char c : ns) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<uint32_t> ParseHex8(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    for (char c : text) {
        if (c >= 'A' && c <= 'F') return std::nullopt;  // names are written in lower case
    }
    if (value == 0) return std::nullopt;
    return value;
}

}  // namespace

std::string NamespaceFromEnvironment() {
    const char* env = std::getenv("HXR_IPC_NS");
    if (env != nullptr && UsableNamespace(env)) return env;
    return "u" + std::to_string(getuid());
}

std::string WindowPrefix(std::string_view ns) {
    std::string prefix = "hxr.";
    prefix.append(ns);
    prefix.append(".w.");
    return prefix;
}

SocketName WindowSocketName(std::string_view ns, uint32_t hwnd) {
    char id[16];
    std::snprintf(id, sizeof id, "%08x", hwnd);
    const std::string name = WindowPrefix(ns) + id;
    SocketName out;
    out.addr.sun_family = AF_UNIX;
    // Abstract name: a leading NUL, then the text without a terminator. The namespace is at most
    // 64 characters, so the name always fits.
    const size_t length = std::min(name.size(), sizeof(out.addr.sun_path) - 1);
    std::memcpy(out.addr.sun_path + 1, name.data(), length);
    out.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    return out;
}

std::vector<uint32_t> ParseSocketTable(std::string_view table, std::string_view ns) {
    const std::string wanted = "@" + WindowPrefix(ns);
    std::vector<uint32_t> ids;
    std::unordered_set<uint32_t> seen;
    size_t at = 0;
    while (at < table.size()) {
        size_t end = table.find('\n', at);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(at, end - at);
        at = end + 1;
        // The path is the last column; it follows the last space of the line.
        const size_t space = line.rfind(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view path = line.substr(space + 1);
        if (path.size() != wanted.size() + 8 || path.substr(0, wanted.size()) != wanted) continue;
        const auto id = ParseHex8(path.substr(wanted.size()));
        if (id && seen.insert(*id).second) ids.push_back(*id);
    }
    return ids;
}

std::vector<uint32_t> ListWindowIds(std::string_view ns) {
    std::ifstream in("/proc/net/unix");
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSocketTable(text.str(), ns);
}

std::optional<uint64_t> ProcessStartTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    if (!in) return std::nullopt;
    std::string stat;
    std::getline(in, stat);
    // The command name in parentheses may hold spaces: the fields start after the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Field 3 (state) is the first after ')'; the start time is field 22.
    for (int n = 3; n <= 22; ++n) {
        if (!(fields >> field)) return std::nullopt;
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace plat::msg::names
