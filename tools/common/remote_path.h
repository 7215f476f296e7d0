// Terminal paths as the tools take them apart: "\RamDisk\logs\*.txt" is the folder
// "\RamDisk\logs\" and the name pattern "*.txt". The library refuses '*' and '?' in paths, so
// the tools match patterns on a folder's listing themselves.
#pragma once

#include <string>
#include <string_view>

namespace hxtools {

bool IsSeparator(char c);
bool HasWildcard(std::string_view path);
// The folder part, up to and with the last separator ("" when there is none; "A:" stays).
std::string RemoteFolder(std::string_view path);
// The last name: what follows the last separator (after "A:" when there is none).
std::string RemoteName(std::string_view path);
// folder and name with one separator between them.
std::string RemoteJoin(std::string_view folder, std::string_view name);
// The path without separators at its end ("\" and "A:\" stay the root).
std::string WithoutTrailingSeparator(std::string_view path);
// A drive or the root: "", "\", "A:" or "A:\".
bool IsRemoteRoot(std::string_view path);
// '*' (any run) and '?' (one character), letters compared without case as terminals do.
bool NameMatches(std::string_view pattern, std::string_view name);
// Whether ".." parts would climb above the root.
bool LeavesRoot(std::string_view path);
// Empty when the terminal's code page can hold every character of path; else the reason, such
// as "the terminal's code page (CP932) cannot hold the name".
std::string CodePageProblem(std::string_view path);
// A relative path taken below `cwd` (an absolute one, "\..." or "A:...", stays), with "." and
// ".." resolved; the folder form ends in a separator.
std::string RemoteResolve(std::string_view cwd, std::string_view path);

}  // namespace hxtools
