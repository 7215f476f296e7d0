#include "properties.h"

#include <cstring>

namespace hxrcomm::detail {
namespace {

enum class Kind { kBool, kInt, kText };

struct Rule {
    std::string_view name;
    Kind kind;
    int64_t lo = 0, hi = 0;  // numbers
    size_t max_bytes = 0;    // texts
};

// Texts fill the records' fixed fields, which keep one byte for the terminator.
constexpr Rule kRules[] = {
    {"CradleType", Kind::kInt, 1, 12},
    {"IPAddress", Kind::kText, 0, 0, sizeof(HXCOMM_HTInfo::ip_address) - 1},
    {"PortNo", Kind::kInt, 0, 65535},
    {"RecvFolder", Kind::kText, 0, 0, HXCOMM_MAX_PATH - 1},
    {"SendFolder", Kind::kText, 0, 0, HXCOMM_MAX_PATH - 1},
    {"ShowDialog", Kind::kBool},
    {"TimeOut", Kind::kInt, 1, 50},
    {"TimeSet", Kind::kBool},
};

const Rule* Find(std::string_view name) {
    for (const Rule& s : kRules) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void CopyText(char* field, size_t size, const std::string& value) {
    std::memset(field, 0, size);
    std::memcpy(field, value.data(), std::min(value.size(), size - 1));
}

std::string FieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

}  // namespace

Outcome CheckText(std::string_view member, std::string_view value, size_t max_bytes) {
    if (value.find('\0') != std::string_view::npos) {
        return {Status::kBadValue, std::string(member) + ": a text may not hold a NUL character"};
    }
    if (value.size() > max_bytes) {
        return {Status::kBadValue, std::string(member) + ": at most " + std::to_string(max_bytes) +
                                       " bytes (" + std::to_string(value.size()) + " given)"};
    }
    return {};
}

Outcome CheckRange(std::string_view member, int64_t value, int64_t lo, int64_t hi) {
    if (value < lo || value > hi) {
        return {Status::kBadValue, std::string(member) + ": must lie in " + std::to_string(lo) +
                                       " ... " + std::to_string(hi) + " (" + std::to_string(value) +
                                       " given)"};
    }
    return {};
}

Outcome CheckProperty(std::string_view name, const PropertyValue& value) {
    const Rule* rule = Find(name);
    if (rule == nullptr) return {Status::kBadValue, std::string(name) + ": no such property"};
    switch (rule->kind) {
        case Kind::kBool:
            if (!std::holds_alternative<bool>(value))
                return {Status::kBadType, std::string(name) + ": takes a boolean"};
            return {};
        case Kind::kInt:
            if (!std::holds_alternative<int64_t>(value))
                return {Status::kBadType, std::string(name) + ": takes a number"};
            return CheckRange(name, std::get<int64_t>(value), rule->lo, rule->hi);
        case Kind::kText:
            if (!std::holds_alternative<std::string>(value))
                return {Status::kBadType, std::string(name) + ": takes a text"};
            return CheckText(name, std::get<std::string>(value), rule->max_bytes);
    }
    return {};
}

void StoreProperty(Core& c, std::string_view name, const PropertyValue& value) {
    if (name == "CradleType") {
        c.ht.cradle_type = static_cast<uint16_t>(std::get<int64_t>(value));
    } else if (name == "IPAddress") {
        CopyText(c.ht.ip_address, sizeof c.ht.ip_address, std::get<std::string>(value));
    } else if (name == "PortNo") {
        c.ht.port_no = static_cast<uint16_t>(std::get<int64_t>(value));
    } else if (name == "RecvFolder") {
        CopyText(c.param.recv_folder, sizeof c.param.recv_folder, std::get<std::string>(value));
    } else if (name == "SendFolder") {
        CopyText(c.param.send_folder, sizeof c.param.send_folder, std::get<std::string>(value));
    } else if (name == "ShowDialog") {
        c.param.show_dialog = std::get<bool>(value) ? 1 : 0;
    } else if (name == "TimeOut") {
        c.timeout = static_cast<int>(std::get<int64_t>(value));
    } else if (name == "TimeSet") {
        c.param.time_set = std::get<bool>(value) ? 1 : 0;
    }
}

PropertyValue ReadProperty(const Core& c, std::string_view name) {
    if (name == "CradleType") return int64_t{c.ht.cradle_type};
    if (name == "IPAddress") return FieldText(c.ht.ip_address, sizeof c.ht.ip_address);
    if (name == "PortNo") return int64_t{c.ht.port_no};
    if (name == "RecvFolder") return FieldText(c.param.recv_folder, sizeof c.param.recv_folder);
    if (name == "SendFolder") return FieldText(c.param.send_folder, sizeof c.param.send_folder);
    if (name == "ShowDialog") return c.param.show_dialog != 0;
    if (name == "TimeOut") return int64_t{c.timeout};
    if (name == "TimeSet") return c.param.time_set != 0;
    return false;
}

Outcome PutProperty(Core& core, std::string_view name, const PropertyValue& value) {
    Outcome o = core.CheckPut(name);
    if (o.ok()) o = CheckProperty(name, value);
    if (!o.ok()) return o;
    std::lock_guard lock(core.mu);
    StoreProperty(core, name, value);
    return {};
}

}  // namespace hxrcomm::detail
