// Where programs are: the folder of the running program, the folder of a loaded module, and the
// search for the agent programs (program folder, then the engine library's folder, then PATH;
// the engine adds its installed agents' folder after its own).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::proc {

// Folder of the running program (from /proc/self/exe), without a trailing '/'; empty on failure.
std::string SelfExeDir();
// Folder of the loaded file (program or shared library) that holds `symbol` (the address of a
// function or object in it), resolved to a real path; empty on failure.
std::string ModuleDir(const void* symbol);

// The folders searched for a program, in order: SelfExeDir, ModuleDir(module_symbol) when
// module_symbol is set, then each PATH entry (an empty entry means the current folder). Folders
// that appear twice are kept once, at their first place.
std::vector<std::string> ProgramSearchDirs(const void* module_symbol);
// The same with "<module's folder>/<beside_module>" right after the module's folder (first when
// that folder is not among them); as ProgramSearchDirs(module_symbol) when the module's folder
// is unknown. How programs installed relative to a library are found from it.
std::vector<std::string> ProgramSearchDirs(const void* module_symbol,
                                           std::string_view beside_module);
// The first "<dir>/<name>" of `dirs` that is an executable regular file; empty when none is.
std::string FindProgramIn(std::string_view name, const std::vector<std::string>& dirs);
// FindProgramIn(name, ProgramSearchDirs(module_symbol)). A name holding '/' is taken as a path
// and returned when it is executable.
std::string FindProgram(std::string_view name, const void* module_symbol = nullptr);

}  // namespace plat::proc
