/*
 * Seals and opens stored credentials with AES-256-GCM. Protect and Unprotect both get the key
 * through LoadKey, which reads the key file once and keeps the key in key_ for the life of the
 * object; Protect alone lets it make a missing file. Protect lays out nonce, ciphertext and tag in
 * one block and Unprotect takes it apart by the same offsets, so a change to the layout must be
 * made in both and leaves values already stored unreadable.
 */
#include "transfer/core/credential_box.h"

#include <errno.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace hxr::transfer {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Lets the unique_ptr free the context on every way out of a function, failed steps included.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The user database is asked when HOME is unset or empty; the result is empty when it has no
// answer either.
std::string HomeFolder() {
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return home;
}

std::string ErrnoText(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Makes the folders of `path` that are missing, each with `mode`.
bool MakeParents(const std::string& path, mode_t mode, std::string& error) {
    // The search starts at 1 to skip the root: "/a/b/key" makes "/a" and "/a/b" but not "key". A
    // folder that exists already is accepted.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string dir = path.substr(0, at);
        if (::mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) {
            error = ErrnoText("cannot make the key folder", dir, errno);
            return false;
        }
    }
    return true;
}

// kMissing is kept apart from kFailed so that LoadKey makes a key just where there is none; a file
// that is unreadable or of the wrong size is never replaced.
enum class ReadKey { kOk, kMissing, kFailed };

ReadKey ReadKeyFile(const std::string& path, std::array<uint8_t, kKeySize>& key,
                    std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because building the message may change errno.
        const int err = errno;
        error = ErrnoText("cannot read the key file", path, err);
        return err == ENOENT ? ReadKey::kMissing : ReadKey::kFailed;
    }
    // One byte more than a key, so that a longer file shows: a key followed by a line feed reads
    // as 33 bytes and is refused.
    uint8_t buf[kKeySize + 1];
    size_t got = 0;
    for (ssize_t n; got < sizeof buf && (n = ::read(fd, buf + got, sizeof buf - got)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("cannot read the key file", path, errno);
            ::close(fd);
            return ReadKey::kFailed;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != kKeySize) {
        error = "the key file " + path + " does not hold a 32-byte key";
        return ReadKey::kFailed;
    }
    std::memcpy(key.data(), buf, kKeySize);
    return ReadKey::kOk;
}

// Writes a new random key under a temporary name and links it into place, so a process that
// makes the key at the same time finds one whole key or the other.
bool CreateKeyFile(const std::string& path, std::string& error) {
    if (!MakeParents(path, 0700, error)) return false;
    uint8_t key[kKeySize];
    if (RAND_bytes(key, sizeof key) != 1) {
        error = "no random bytes for a new key";
        return false;
    }
    // The temporary file stands in the same folder because link cannot cross file systems.
    // mkostemp replaces the X's in place, so tmp then holds the real name.
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        error = ErrnoText("cannot make the key file", path, errno);
        return false;
    }
    // Synced before the link, so the final name does not appear before the key bytes have been
    // handed to the disk.
    bool ok = ::write(fd, key, sizeof key) == static_cast<ssize_t>(sizeof key) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    // Unlike rename, link does not replace an existing file. EEXIST means another process was
    // first; its key stays, and this counts as success.
    if (ok && ::link(tmp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        ok = false;
        err = errno;
    }
    ::unlink(tmp.c_str());
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) error = ErrnoText("cannot make the key file", path, err);
    return ok;
}

}  // namespace

std::string CredentialBox::KeyFilePath() {
    if (std::string over = Env("HXR_KEY_FILE"); !over.empty()) return over;
    if (::access(kSystemKeyFile, R_OK) == 0) return kSystemKeyFile;
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
    if (config.empty() || config[0] != '/') config = HomeFolder() + "/.config";
    return config + "/hxr/transfer.key";
}

bool CredentialBox::IsProtected(std::string_view stored) {
    // sizeof counts the terminating zero, hence the - 1, which leaves 8 characters. substr
    // shortens itself for a smaller value, so "HXR" just compares unequal.
    return stored.substr(0, sizeof kMarker - 1) == kMarker;
}

bool CredentialBox::LoadKey(bool create, std::string& error) {
    // Once loaded, the key is not read again, so this object does not notice a later change of the
    // key file.
    if (key_) return true;
    const std::string path = KeyFilePath();
    std::array<uint8_t, kKeySize> key{};
    std::string why;
    ReadKey r = ReadKeyFile(path, key, why);
    if (r == ReadKey::kMissing && create) {
        if (!CreateKeyFile(path, why)) {
            error = why;
            return false;
        }
        // Read back from the file instead of using the bytes just made, since the key of another
        // process may have won.
        r = ReadKeyFile(path, key, why);
    }
    if (r != ReadKey::kOk) {
        error = why;
        return false;
    }
    key_ = key;
    OPENSSL_cleanse(key.data(), key.size());
    return true;
}

CredentialBox::Sealed CredentialBox::Protect(std::string_view plain, std::string_view label) {
    Sealed out;
    if (!LoadKey(true, out.error)) return out;
    // An empty text gives 28 bytes. Ten characters give 12 + 10 + 16 = 38 bytes, which is 52 in
    // base64 and 60 with the marker.
    QByteArray blob(static_cast<qsizetype>(kNonceSize + plain.size() + kTagSize), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(blob.data());
    unsigned char* cipher = nonce + kNonceSize;
    unsigned char* tag = cipher + plain.size();
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The steps must keep this order: key and nonce, then the label, which is authenticated but
    // not stored, then the text; the tag exists only after the final step. Each call draws a new
    // nonce, as GCM must not use one twice with the same key, so sealing the same text again gives
    // another result.
    const bool ok =
        ctx && RAND_bytes(nonce, kNonceSize) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_->data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(label.data()),
                          static_cast<int>(label.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), cipher, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
    if (!ok) {
        out.error = "encryption failed";
        return out;
    }
    out.text = std::string(kMarker) + blob.toBase64().toStdString();
    return out;
}

std::optional<std::string> CredentialBox::Unprotect(std::string_view stored,
                                                    std::string_view label) {
    if (!IsProtected(stored)) return std::nullopt;
    // With this option a character outside the alphabet fails the decoding instead of being
    // skipped.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray(stored.data() + sizeof kMarker - 1,
                   static_cast<qsizetype>(stored.size() - (sizeof kMarker - 1))),
        QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes is the sealed form of an empty text. Anything shorter would make cipher_size below
    // wrap round to a huge number.
    if (!decoded || decoded.decoded.size() < static_cast<qsizetype>(kNonceSize + kTagSize)) {
        return std::nullopt;
    }
    std::string error;
    // No key is made here: a new one could not open a value sealed earlier.
    if (!LoadKey(false, error)) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    const unsigned char* cipher = nonce + kNonceSize;
    const size_t cipher_size = static_cast<size_t>(decoded.decoded.size()) - kNonceSize - kTagSize;
    std::string plain(cipher_size, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    std::array<unsigned char, kTagSize> tag{};
    std::memcpy(tag.data(), cipher + cipher_size, kTagSize);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The label must be the one used for sealing. The final step compares the tag and fails on any
    // difference, so `plain` must not be used before it has succeeded.
    const bool ok =
        ctx &&
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_->data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(label.data()),
                          static_cast<int>(label.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), out, &len, cipher, static_cast<int>(cipher_size)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), out + len, &len) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace hxr::transfer
