#include "tools/common/port_alias.h"

#include <arpa/inet.h>
#include <hxcomm_records.h>
#include <netdb.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <charconv>
#include <functional>

#include "linkengine/records/port_name_text.h"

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
    const int number = DeviceComNumber(path);
    PortChoice c = Checked("_HXCOM" + std::to_string(number), given);
    c.device = std::string(path);
    c.device_com = number;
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
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host.empty()) host = role == LinkRole::kCall ? "127.0.0.1" : "0.0.0.0";
    in6_addr v6{};
    if (host.find(':') != std::string::npos || ::inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        return Fail("IPv6 is not supported by the link: \"" + std::string(given) + "\"");
    }
    in_addr address{};
    const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    if (numeric && ::inet_pton(AF_INET, host.c_str(), &address) != 1) {
        return Fail("invalid address in \"" + std::string(given) + "\" (dotted IPv4 expected)");
    }
    if (!numeric) {
        // A host name: its first IPv4 address.
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
            return Fail("cannot resolve host \"" + host + "\" to an IPv4 address");
        }
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text,
                    sizeof text);
        ::freeaddrinfo(found);
        host = text;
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
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // "name:" before anything that is no port number is a scheme this tool does not know.
        const std::string_view head = text.substr(0, colon);
        const std::string_view tail = text.substr(colon + 1);
        const bool letters =
            !head.empty() &&
            head.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
                std::string_view::npos;
        const bool port_after =
            !tail.empty() && tail.find_first_not_of("0123456789") == std::string_view::npos;
        if (letters && !port_after) {
            return Fail("unknown port scheme \"" + std::string(head) +
                        ":\" (use tcp:, com:, usb: or dev:)");
        }
        return Tcp(text, text, role);
    }
    return Fail("unknown port \"" + std::string(text) +
                "\" (use tcp:HOST:PORT, com:N, usb:N, dev:PATH or a _HX... port name)");
}

int DeviceComNumber(std::string_view path) {
    // Two runs on the same device meet (the second finds the port busy); runs on different
    // devices get different numbers, so their agents never meet. Numbers from 1024 on name
    // modem ports, so the device's number is folded below that: devices of one kind (the
    // pseudo-terminals, the USB adapters) differ as long as fewer than 1023 of them are there.
    constexpr int kNumbers = 1023;
    struct stat st {};
    const std::string p(path);
    uint64_t id = std::hash<std::string>{}(p);
    if (::stat(p.c_str(), &st) == 0) {
        id = S_ISCHR(st.st_mode)
                 ? static_cast<uint64_t>(major(st.st_rdev)) * 256 + minor(st.st_rdev)
                 : (static_cast<uint64_t>(st.st_dev) << 32) ^ st.st_ino;
    }
    return 1 + static_cast<int>(id % kNumbers);
}

std::string FriendlyPort(const std::string& port_name, const std::string& device) {
    if (!device.empty()) return device;
    HXCOMM_HTInfo info{};
    if (!ParsePortName(port_name.c_str(), &info)) return port_name;
    for (const auto& [prefix, alias] : {std::pair{"_HXSOCKSV", ""}, std::pair{"_HXSOCK", ""},
                                        std::pair{"_HXCOM", "com:"}, std::pair{"_HXUSB", "usb:"}}) {
        if (port_name.rfind(prefix, 0) != 0) continue;
        if (*alias != '\0') return alias + std::to_string(info.port_no);
        return std::string(info.ip_address) + ":" + std::to_string(info.port_no);
    }
    return port_name;
}

bool PortRecord(const std::string& port_name, HXCOMM_HTInfo* out) {
    return ParsePortName(port_name.c_str(), out);
}

}  // namespace hxtools
