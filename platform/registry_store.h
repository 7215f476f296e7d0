// The registry store: keys and values kept in registry export files (see registry_document.h).
//
// Location: the file named by HXR_REGISTRY holds every root when that variable is set; otherwise
// HKEY_CURRENT_USER lives in ${XDG_CONFIG_HOME:-~/.config}/hxr/registry.reg and the machine-wide
// roots in /etc/hxr/registry.reg. Readers take a shared lock on the file; writers hold an
// exclusive lock on "<file>.lock" for the whole read-change-write and replace the file atomically
// (temporary file in the same folder, then rename), so a reader sees the old or the new file,
// never a half-written one.
//
// Results are kOk or a system error number (registry_document.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_document.h"

namespace plat::reg {

// The file that holds the keys of a root.
std::string StorePath(Root root);

// A key opened for reading; it reads from the state of the store when it was opened.
class Key {
  public:
    Key() = default;

    bool IsOpen() const { return doc_ != nullptr; }
    // kOk, kNotFound or kInvalidData; the name "" is the default value.
    int QueryValue(std::string_view name, Value* out) const;
    std::vector<std::string> SubKeys() const;
    std::vector<std::string> ValueNames() const;

  private:
    friend int OpenKey(Root root, std::string_view path, Key* out);
    std::shared_ptr<const Document> doc_;
    Root root_ = Root::kLocalMachine;
    std::vector<std::string> path_;
};

// kOk, kNotFound (no such key), kInvalidParameter (bad path) or the error reading the file.
int OpenKey(Root root, std::string_view path, Key* out);

int CreateKey(Root root, std::string_view path);
// Removes the key and everything below it.
int DeleteKey(Root root, std::string_view path);
int SetDword(Root root, std::string_view path, std::string_view name, uint32_t value);
int SetString(Root root, std::string_view path, std::string_view name, std::string_view text);
// Raw data of any type, written in the hex forms.
int SetBinary(Root root, std::string_view path, std::string_view name, uint32_t type,
              std::span<const uint8_t> bytes);
int DeleteValue(Root root, std::string_view path, std::string_view name);

// File level. A missing file reads as an empty document.
int ReadDocument(const std::string& file, Document* out);
// Reads the file, applies `change` and writes the result back, all under the writers' lock. A
// non-zero result of `change` is returned and nothing is written.
int UpdateDocument(const std::string& file, const std::function<int(Document&)>& change);

}  // namespace plat::reg
