// The service's unit file: the packaged template (packaging/systemd/) with the display name, the
// description and the service program's path filled in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hxr::setup {

// The template exactly as packaged, with the markers @DISPLAY_NAME@, @DESCRIPTION@ and
// @EXEC_START@.
std::string_view UnitTemplate();

// The ExecStart= value for a program path: quoted, with '\\' and '"' escaped and '%' doubled (a
// specifier otherwise). '$' stays: systemd expands variables in the arguments, never in the
// program's path. Empty for a path holding a newline or another control character, which no
// quoting carries.
std::optional<std::string> ExecStartValue(std::string_view program_path);

struct UnitFields {
    std::string display_name;  // Description=
    std::string description;   // a comment line
    std::string program_path;  // the service program, absolute
};

// The unit text; empty when the program path cannot be written (see ExecStartValue).
std::optional<std::string> RenderUnit(const UnitFields& fields);

}  // namespace hxr::setup
