// Credentials at rest: AES-256-GCM with a random key kept in a key file that the service account
// and the users share. A stored value is kMarker followed by the base64 of nonce, ciphertext and
// tag; anything else is plain text.
//
// The key file: HXR_KEY_FILE when set; else /etc/hxr/transfer.key when it can be read (made by
// the installer, 0640, group hxr); else ${XDG_CONFIG_HOME:-~/.config}/hxr/transfer.key, made
// with mode 0600 by the first save that needs it. It holds the 32 key bytes and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hxr::transfer {

class CredentialBox {
  public:
    static constexpr char kMarker[] = "HXRGCM1:";
    static constexpr char kSystemKeyFile[] = "/etc/hxr/transfer.key";

    static std::string KeyFilePath();
    static bool IsProtected(std::string_view stored);

    struct Sealed {
        std::string text;   // the protected form
        std::string error;  // empty when sealed
    };
    // Protects plain, bound to `label` (the key name), making the key file when there is none.
    Sealed Protect(std::string_view plain, std::string_view label);
    // The plain text of a protected form; nothing when it is damaged, was made for another
    // label or with another key, or no key can be read.
    std::optional<std::string> Unprotect(std::string_view stored, std::string_view label);

  private:
    // The key, read once; made first when `create` and the file is missing. Empty: see error.
    bool LoadKey(bool create, std::string& error);

    std::optional<std::array<uint8_t, 32>> key_;
};

}  // namespace hxr::transfer
