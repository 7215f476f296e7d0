#include "tools/common/port_alias.h"

#include <arpa/inet.h>
#include <hxcomm.h>
#include <strings.h>

#include <charconv>

#include "linkengine/transport/port_name.h"

namespace hxtools {

namespace {

bool ParseNumber(std::string_view text, int min, int max, int* out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return false;
    if (value < min || value > max) return false;
    *out = value;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

PortChoice Fail(std::string error) {
    return PortChoice{false, {}, std::move(error), {}};
}

// Checks a port-name text the way the factory will read it.
PortChoice Checked(const std::string& port_name, std::string_view given) {
    HXCOMM_HTInfo info{};
    if (!ParsePortName(port_name.c_str(), &info)) {
        return Fail("invalid port \"" + std::string(given) + "\"");
    }
    return PortChoice{true, port_name, {}, {}};
}

PortChoice Device(std::string_view path, std::string_view given) {
    if (path.empty()) return Fail("missing device path in \"" + std::string(given) + "\"");
    PortChoice c = Checked("_HXCOM" + std::to_string(kDeviceComNumber), given);
    c.device = std::string(path);
    return c;
}

PortChoice Tcp(std::string_view rest, std::string_view given, LinkRole role) {
    std::string host;
    std::string_view port_text = rest;
    const size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
        host = std::string(rest.substr(0, colon));
        port_text = rest.substr(colon + 1);
    }
    int port = 0;
    if (!ParseNumber(port_text, 1, 65535, &port)) {
        return Fail("invalid TCP port in \"" + std::string(given) + "\" (1 ... 65535)");
    }
    if (host == "localhost") host = "127.0.0.1";
    if (host.empty()) host = role == LinkRole::kCall ? "127.0.0.1" : "0.0.0.0";
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) != 1) {
        return Fail("invalid address in \"" + std::string(given) + "\" (dotted IPv4 expected)");
    }
    const char* prefix = role == LinkRole::kCall ? "_HXSOCK" : "_HXSOCKSV";
    return Checked(prefix + host + "_" + std::to_string(port), given);
}

}  // namespace

PortChoice ResolvePort(std::string_view text, LinkRole role) {
    if (text.empty()) return Fail("empty port");
    if (text.front() == '_') return Checked(std::string(text), text);
    if (text.front() == '/') return Device(text, text);
    if (StartsWithNoCase(text, "dev:")) return Device(text.substr(4), text);
    if (StartsWithNoCase(text, "tcp:")) return Tcp(text.substr(4), text, role);
    for (const auto& [alias, prefix] : {std::pair{"com:", "_HXCOM"}, std::pair{"usb:", "_HXUSB"}}) {
        if (!StartsWithNoCase(text, alias)) continue;
        int n = 0;
        if (!ParseNumber(text.substr(4), 1, 255, &n)) {
            return Fail("invalid port number in \"" + std::string(text) + "\" (1 ... 255)");
        }
        return Checked(prefix + std::to_string(n), text);
    }
    if (text.find(':') != std::string_view::npos) return Tcp(text, text, role);
    return Fail("unknown port \"" + std::string(text) +
                "\" (use tcp:HOST:PORT, com:N, usb:N, dev:PATH or a _HX... port name)");
}

bool PortRecord(const std::string& port_name, HXCOMM_HTInfo* out) {
    return ParsePortName(port_name.c_str(), out);
}

}  // namespace hxtools
