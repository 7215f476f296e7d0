#include "tools/common/tool_options.h"

#include <charconv>

namespace hxtools {

namespace {

struct Spec {
    std::string_view name;
    unsigned set;
    bool takes_value;
};

constexpr Spec kSpecs[] = {
    {"--timeout", kOptTimeout, true},
    {"--send-folder", kOptFolders, true},
    {"--recv-folder", kOptFolders, true},
    {"--no-overwrite", kOptPutFlags, false},
    {"--no-create-folder", kOptPutFlags, false},
    {"--time-set", kOptTimeSet, false},
    {"--protocol", kOptProtocol, true},
    {"--log", kOptLog, true},
    {"--batch", kOptBatch, true},
    {"--once", kOptOnce, false},
    {"--root", kOptRoot, true},
    {"--name", kOptName, true},
    {"--window", kOptWindow, false},
};

// Applies one option; an error text when its value is bad.
std::string Apply(std::string_view name, const std::string& value, ToolOptions& o) {
    if (name == "--timeout") {
        const auto t = ParseUnsigned(value, kMinTimeout, kMaxTimeout);
        if (!t) return "--timeout takes whole seconds from 1 to 50, not \"" + value + "\"";
        o.timeout = *t;
        o.timeout_given = true;
    } else if (name == "--protocol") {
        if (value == "256") {
            o.protocol = 0x100;
        } else if (value == "512") {
            o.protocol = 0x200;
        } else {
            return "--protocol takes 256 or 512, not \"" + value + "\"";
        }
    } else if (name == "--send-folder" || name == "--recv-folder" || name == "--log" ||
               name == "--batch" || name == "--root" || name == "--name") {
        if (value.empty()) return std::string(name) + " needs a non-empty value";
        if (name == "--send-folder") o.send_folder = value;
        if (name == "--recv-folder") o.recv_folder = value;
        if (name == "--log") o.log_path = value;
        if (name == "--batch") o.batch_file = value;
        if (name == "--root") o.root = value;
        if (name == "--name") o.name = value;
    } else if (name == "--no-overwrite") {
        o.overwrite = false;
    } else if (name == "--no-create-folder") {
        o.create_folder = false;
    } else if (name == "--time-set") {
        o.time_set = true;
    } else if (name == "--once") {
        o.once = true;
    } else if (name == "--window") {
        o.window = true;
    }
    return {};
}

}  // namespace

std::optional<uint32_t> ParseUnsigned(std::string_view text, uint32_t min, uint32_t max) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, unsigned accepted) {
    ParsedArgs out;
    bool options_ended = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_ended || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (!options_ended && arg == "-h") {
                out.options.help = true;
                continue;
            }
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        if (arg == "--help") {
            out.options.help = true;
            continue;
        }
        const size_t eq = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, eq);
        const Spec* spec = nullptr;
        for (const Spec& s : kSpecs) {
            if (s.name == name && (s.set & accepted) != 0) spec = &s;
        }
        if (spec == nullptr) {
            out.error = "unknown option " + std::string(name);
            return out;
        }
        std::string value;
        if (spec->takes_value) {
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                out.error = std::string(name) + " needs a value";
                return out;
            }
        } else if (eq != std::string::npos) {
            out.error = std::string(name) + " takes no value";
            return out;
        }
        out.error = Apply(name, value, out.options);
        if (!out.error.empty()) return out;
    }
    return out;
}

}  // namespace hxtools
