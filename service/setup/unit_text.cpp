#include "service/setup/unit_text.h"

namespace hxr::setup {
namespace {

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// A one-line value systemd reads as it stands: specifiers doubled, line breaks and other
// control characters turned into blanks (these texts come from a catalogue, not from the user).
std::string PlainValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') {
            out += "%%";
        } else if (IsControl(c)) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view marker, std::string_view value) {
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
}

}  // namespace

std::optional<std::string> ExecStartValue(std::string_view program_path) {
    std::string out = "\"";
    for (char c : program_path) {
        if (IsControl(c)) return std::nullopt;
        if (c == '\\' || c == '"') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string> RenderUnit(const UnitFields& fields) {
    const std::optional<std::string> exec = ExecStartValue(fields.program_path);
    if (!exec) return std::nullopt;
    std::string text(UnitTemplate());
    // The program path last: its value may hold text that looks like a marker.
    ReplaceAll(text, "@DISPLAY_NAME@", PlainValue(fields.display_name));
    ReplaceAll(text, "@DESCRIPTION@", PlainValue(fields.description));
    ReplaceAll(text, "@EXEC_START@", *exec);
    return text;
}

}  // namespace hxr::setup
