// File pieces of received-file storage: look-ups without case, exclusive creation under the
// next free "~n" name, and stream copies. Paths are local (UTF-8, "/").
#pragma once
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace hxr::transfer {

using plat::UniqueFd;

// An entry of a folder looked up by name, falling back to a match without case.
struct FolderEntry {
    int error = 0;     // plat::SysError when the name cannot be used there (too long, ambiguous)
    std::string path;  // folder + the entry's own spelling when it exists, else + name
    bool exists = false;
};
FolderEntry FindEntry(const std::string& folder, const std::string& name);

// "name~n", or "base~n.ext" when the name has an extension (after its last dot).
std::string NumberedName(const std::string& name, int n);

struct CreatedFile {
    UniqueFd fd;
    std::string path;
    int error = 0;  // plat::SysError
};

// Creates a new file in folder exclusively (O_EXCL, so that two processes never pick the same
// name): name itself when try_plain and it is free, else name~1, name~2, ... skipping names
// that exist without case.
CreatedFile CreateFreshFile(const std::string& folder, const std::string& name, bool try_plain);

// Copies from the current position of from to the end onto to; 0 or the plat::SysError of the
// first failed read or write.
int CopyStream(int from, int to);

// A name that is exactly one folder entry: separators and control characters become "_", and a
// name of nothing but dots (or nothing) becomes "_".
std::string SafeComponent(std::string_view name);

// The name after the last "/" (the folder part is ParentOf of path_text.h).
std::string NameOf(const std::string& path);

}  // namespace hxr::transfer
