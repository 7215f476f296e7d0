// The keys of a settings block, walked by one visitor: the same walk loads a block from the
// settings file, collects its values for a save and lists them for display, so the three can
// never disagree about which keys a block holds.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "transfer/core/file_cmd.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

// How a key takes part in loading and saving.
enum class KeyUse {
    kStored,    // read and written
    kUserOnly,  // not read (0 or "") and not written when running as the service's child
    kReadOnly,  // read, never written
    kFixed,     // neither read nor written: the block always uses the value it holds
};

// What a block needs for its defaults.
struct KeyDefaults {
    QString program_folder;  // with a trailing separator
    uint32_t now = 0;        // load time, low 32 bits of seconds since 1970 UTC
};

// The protected form of each credential as it was read, so that a save of an unchanged value
// writes the same text again instead of a fresh encryption.
class CredentialMemo {
  public:
    struct Stored {
        QString plain;
        std::string protected_form;
    };
    const Stored* Find(const std::string& key) const {
        auto it = memo_.find(key);
        return it == memo_.end() ? nullptr : &it->second;
    }
    void Remember(const std::string& key, QString plain, std::string protected_form) {
        memo_[key] = Stored{std::move(plain), std::move(protected_form)};
    }
    void Forget(const std::string& key) { memo_.erase(key); }

  private:
    std::map<std::string, Stored> memo_;
};

class KeyVisitor {
  public:
    virtual ~KeyVisitor() = default;

    void Int(const char* key, int& value, int def, KeyUse use = KeyUse::kStored) {
        OnInt(key, value, def, use);
    }
    void Str(const char* key, QString& value, const QString& def, KeyUse use = KeyUse::kStored) {
        OnStr(key, value, def, use);
    }
    // An unsigned 16-bit port: a stored value outside 1 ... 65535 reads as the default.
    void Port16(const char* key, uint16_t& value, uint16_t def) { OnPort16(key, value, def); }
    // Low 32 bits of seconds since 1970 UTC, written as signed decimal, read back unsigned.
    void Time(const char* key, uint32_t& value, uint32_t def) { OnTime(key, value, def); }
    // A credential: protected at rest; default "".
    void Secret(const char* key, QString& value, CredentialMemo& memo) {
        OnSecret(key, value, memo);
    }
    // PortNum and the indexed destination keys.
    void Destinations(std::vector<TransDestination>& list) { OnDestinations(list); }
    // CmdNum and the indexed command keys.
    void Commands(std::vector<CFileCmd>& list) { OnCommands(list); }

  protected:
    virtual void OnInt(const char* key, int& value, int def, KeyUse use) = 0;
    virtual void OnStr(const char* key, QString& value, const QString& def, KeyUse use) = 0;
    virtual void OnPort16(const char* key, uint16_t& value, uint16_t def) = 0;
    virtual void OnTime(const char* key, uint32_t& value, uint32_t def) = 0;
    virtual void OnSecret(const char* key, QString& value, CredentialMemo& memo) = 0;
    virtual void OnDestinations(std::vector<TransDestination>& list) = 0;
    virtual void OnCommands(std::vector<CFileCmd>& list) = 0;
};

// Count bounds of the indexed lists: a damaged count never builds more entries than this.
inline constexpr int kMaxListEntries = 10000;

}  // namespace hxr::transfer
