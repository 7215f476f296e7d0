#include "linkengine/records/port_name_text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

enum class Rest { ComNumber, Address, Modem115k, Nothing };

struct Prefix {
    std::string_view text;
    uint16_t kind;
    Rest rest;
};

// Tried in this order; the first prefix that matches decides, so the longer forms sharing a
// start ("_HXRFSV", "_HXSOCKSV", "_HXMODEM115K") come before their shorter relatives.
constexpr Prefix kPrefixes[] = {
    {"_HXCOM", HXCOMM_CRADLE_COM, Rest::ComNumber},
    {"_HXUSB", HXCOMM_CRADLE_USB, Rest::ComNumber},
    {"_HXLAN", HXCOMM_CRADLE_LAN, Rest::Address},
    {"_HXRFSV", HXCOMM_CRADLE_RFSV, Rest::Address},
    {"_HXRF", HXCOMM_CRADLE_RF, Rest::Address},
    {"_HXSOCKSV", HXCOMM_CRADLE_SOCKSV, Rest::Address},
    {"_HXSOCK", HXCOMM_CRADLE_SOCK, Rest::Address},
    {"_HXMODEM115K", HXCOMM_CRADLE_COM, Rest::Modem115k},
    {"_HXMODEM", HXCOMM_CRADLE_MODEM, Rest::ComNumber},
    {"_HXIRDA", HXCOMM_CRADLE_IRDA, Rest::Address},
    {"_HXTEST", HXCOMM_CRADLE_TEST, Rest::Nothing},
};

// 115K modem ports are told apart from plain COM ports by this offset.
constexpr unsigned kModem115kOffset = 1024;
constexpr size_t kMaxAddress = sizeof(HXCOMM_HTInfo::ip_address) - 1;
constexpr size_t kMinText = 7;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits at the start of s, up to the first non-digit. False when s does not start with
// a digit or the value exceeds limit.
bool ReadNumber(std::string_view s, unsigned limit, unsigned* value) {
    if (s.empty() || !IsDigit(s.front())) return false;
    unsigned v = 0;
    for (char c : s) {
        if (!IsDigit(c)) break;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > limit) return false;
    }
    *value = v;
    return true;
}

bool ParseRest(std::string_view rest, Rest form, HXCOMM_HTInfo* info) {
    unsigned n = 0;
    switch (form) {
        case Rest::Nothing:
            return rest.empty();
        case Rest::ComNumber:
            if (!ReadNumber(rest, UINT16_MAX, &n)) return false;
            info->port_no = static_cast<uint16_t>(n);
            return true;
        case Rest::Modem115k:
            if (rest.empty() || rest.front() != '_') return false;
            if (!ReadNumber(rest.substr(1), UINT16_MAX - kModem115kOffset, &n)) return false;
            info->port_no = static_cast<uint16_t>(n + kModem115kOffset);
            return true;
        case Rest::Address: {
            if (rest.empty() || !IsDigit(rest.front())) return false;
            const size_t sep = rest.find('_');
            if (sep == std::string_view::npos || sep > kMaxAddress) return false;
            if (!ReadNumber(rest.substr(sep + 1), UINT16_MAX, &n)) return false;
            std::memcpy(info->ip_address, rest.data(), sep);
            info->ip_address[sep] = '\0';
            info->port_no = static_cast<uint16_t>(n);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParsePortName(const char* text, HXCOMM_HTInfo* info) {
    if (info == nullptr) return false;
    *info = HXCOMM_HTInfo{};
    if (text == nullptr) return false;
    const std::string_view s(text);
    if (s.size() < kMinText) return false;
    for (const Prefix& p : kPrefixes) {
        if (!s.starts_with(p.text)) continue;
        HXCOMM_HTInfo parsed{};
        parsed.cradle_type = p.kind;
        if (!ParseRest(s.substr(p.text.size()), p.rest, &parsed)) return false;
        *info = parsed;
        return true;
    }
    return false;
}

std::string FormatPortName(const HXCOMM_HTInfo& info) {
    // The address field need not be terminated; never read past it.
    const std::string address(info.ip_address, strnlen(info.ip_address, sizeof info.ip_address));
    const std::string port = std::to_string(info.port_no);
    switch (info.cradle_type) {
        case HXCOMM_CRADLE_USB:
            return "_HXUSB" + port;
        case HXCOMM_CRADLE_COM:
            return "_HXCOM" + port;
        case HXCOMM_CRADLE_LAN:
            return "_HXLAN" + address + "_" + port;
        case HXCOMM_CRADLE_SOCKSV:
            return "_HXSOCKSV" + address + "_" + port;
        case HXCOMM_CRADLE_SOCK:
            return "_HXSOCK" + address + "_" + port;
        case HXCOMM_CRADLE_MODEM:
            return "_HXMODEM" + port;
        case HXCOMM_CRADLE_TEST:
            return "_HXTEST";
        case HXCOMM_CRADLE_IRDA:
            return "_HXIRDA" + address + "_" + port;
        case HXCOMM_CRADLE_RF:
            return "_HXRF" + address + "_" + port;
        case HXCOMM_CRADLE_RFSV:
            return "_HXRFSV" + address + "_" + port;
        case HXCOMM_CRADLE_MODEM115K:
            return "_HXMODEM115K_" + port;
        default:
            return {};
    }
}
