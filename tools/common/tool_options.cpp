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
    {"--quiet", kOptVerbosity, false},
    {"--verbose", kOptVerbosity, false},
    {"--progress", kOptVerbosity, false},
    {"--keep-going", kOptMany, false},
    {"--recursive", kOptMany, false},
};

// Short options and the long ones they stand for.
struct ShortSpec {
    char letter;
    std::string_view name;
};

constexpr ShortSpec kShort[] = {
    {'h', "--help"},    {'V', "--version"},   {'q', "--quiet"},
    {'v', "--verbose"}, {'r', "--recursive"}, {'t', "--timeout"},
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
        o.get_overwrite = false;
    } else if (name == "--quiet") {
        o.quiet = true;
        o.verbose = false;
    } else if (name == "--verbose") {
        o.verbose = true;
        o.quiet = false;
    } else if (name == "--progress") {
        o.progress = true;
    } else if (name == "--keep-going") {
        o.keep_going = true;
    } else if (name == "--recursive") {
        o.recursive = true;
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

const Spec* FindSpec(std::string_view name, unsigned accepted) {
    for (const Spec& s : kSpecs) {
        if (s.name == name && (s.set & accepted) != 0) return &s;
    }
    return nullptr;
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
    // One option by its long name, its value taken from `inline_value` or the next word.
    auto take = [&](std::string_view name, const std::string* inline_value, size_t* i,
                    const std::string& shown) -> bool {
        if (name == "--help") {
            out.options.help = true;
            return true;
        }
        if (name == "--version") {
            out.options.version = true;
            return true;
        }
        const Spec* spec = FindSpec(name, accepted);
        if (spec == nullptr) {
            out.error = "unknown option " + shown;
            return false;
        }
        std::string value;
        if (spec->takes_value) {
            if (inline_value) {
                value = *inline_value;
            } else if (*i + 1 < args.size()) {
                value = args[++*i];
            } else {
                out.error = shown + " needs a value";
                return false;
            }
        } else if (inline_value) {
            out.error = shown + " takes no value";
            return false;
        }
        out.error = Apply(name, value, out.options);
        return out.error.empty();
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool is_option =
            !options_ended && arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
        if (!is_option) {
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        if (arg[1] == '-') {
            const size_t eq = arg.find('=');
            const std::string_view name = std::string_view(arg).substr(0, eq);
            const std::string value = eq == std::string::npos ? std::string() : arg.substr(eq + 1);
            if (!take(name, eq == std::string::npos ? nullptr : &value, &i, std::string(name))) {
                return out;
            }
            continue;
        }
        // A group of short options; one that takes a value takes the rest of the word, or the
        // next word.
        for (size_t k = 1; k < arg.size(); ++k) {
            const std::string shown = std::string("-") + arg[k];
            const ShortSpec* s = nullptr;
            for (const ShortSpec& c : kShort) {
                if (c.letter == arg[k]) s = &c;
            }
            const Spec* spec = s ? FindSpec(s->name, accepted) : nullptr;
            const bool always = s && (s->name == "--help" || s->name == "--version");
            if (!s || (!spec && !always)) {
                out.error = "unknown option " + shown;
                return out;
            }
            if (spec && spec->takes_value) {
                const std::string rest = arg.substr(k + 1);
                if (!take(s->name, rest.empty() ? nullptr : &rest, &i, shown)) return out;
                break;
            }
            if (!take(s->name, nullptr, &i, shown)) return out;
        }
    }
    return out;
}

}  // namespace hxtools
