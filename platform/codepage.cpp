/*
 * Converts text between code pages through iconv, with UTF-32LE as the halfway form. Convert does
 * the work: one pass decodes the source, a second encodes for the target, and both go through Run,
 * which replaces what iconv rejects. The UTF-16 functions pack or unpack code units around
 * Convert, and the local/wire shortcuts only choose its two names. The wire setting is the one
 * piece of shared state and is guarded by a mutex; the environment is read again at each call that
 * needs it.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace plat::cp {

namespace {

constexpr std::string_view kUtf8 = "UTF-8";
constexpr std::string_view kInner = "UTF-32LE";  // every character in one 4-byte unit

// Owns one iconv descriptor. Copying is deleted because two owners would close the same descriptor
// twice.
class Iconv {
  public:
    Iconv(const std::string& to, const std::string& from)
        : cd_(::iconv_open(to.c_str(), from.c_str())) {}
    ~Iconv() {
        if (ok()) ::iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

// Runs `cd` over all of `in`. A sequence it cannot take is replaced by `replacement` (already in
// the target code page) and skipped by `skip` bytes.
void Run(iconv_t cd, std::string_view in, size_t skip, std::string_view replacement,
         std::string* out, bool* lossy) {
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    // A first guess, not a limit: 3 input bytes give 28 bytes of room, and the buffer grows when
    // iconv reports E2BIG.
    std::string buf(in.size() * 4 + 16, '\0');
    size_t used = 0;
    // iconv moves the source pointer and the output position even when it fails, so after an error
    // the next call resumes exactly where this one stopped.
    auto step = [&](char** s, size_t* sl) {
        char* dst = buf.data() + used;
        size_t dst_left = buf.size() - used;
        size_t rc = ::iconv(cd, s, sl, &dst, &dst_left);
        used = buf.size() - dst_left;
        return rc == static_cast<size_t>(-1) ? errno : 0;
    };
    auto put = [&](std::string_view bytes) {
        if (buf.size() - used < bytes.size()) buf.resize(buf.size() * 2 + bytes.size());
        buf.replace(used, bytes.size(), bytes);
        used += bytes.size();
    };
    while (src_left > 0) {
        int err = step(&src, &src_left);
        if (err == 0) break;
        // Only room was lacking, so nothing is replaced or skipped; the loop retries with the rest
        // of the input.
        if (err == E2BIG) {
            buf.resize(buf.size() * 2);
        } else if (err == EILSEQ) {
            *lossy = true;
            put(replacement);
            size_t n = std::min(skip, src_left);
            src += n;
            src_left -= n;
        } else {  // EINVAL: a sequence cut off at the end
            *lossy = true;
            put(replacement);
            break;
        }
    }
    // Stateful targets return to their initial state.
    while (step(nullptr, nullptr) == E2BIG) buf.resize(buf.size() * 2);
    buf.resize(used);
    *out = std::move(buf);
}

std::string Upper(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '\t') continue;
        out.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

std::mutex g_wire_mutex;
std::string g_wire_setting;

}  // namespace

// Blanks are dropped and ASCII letters raised, so " cp 932" becomes "CP932". 65001 is tested
// before the digits rule, which would otherwise turn it into "CP65001". An empty name stays empty,
// which SetWireCp relies on.
std::string Normalize(std::string_view name) {
    std::string n = Upper(name);
    if (n == "UTF8" || n == "UTF-8" || n == "65001" || n == "CP65001") return std::string(kUtf8);
    if (!n.empty() && n.find_first_not_of("0123456789") == std::string::npos) return "CP" + n;
    return n;
}

std::string LocalCp() {
    const char* acp = std::getenv("HXR_ACP");
    return (acp && *acp) ? Normalize(acp) : std::string(kUtf8);
}

std::string WireCp() {
    {
        // The setting is copied out under the lock and wins over the environment.
        std::lock_guard lock(g_wire_mutex);
        if (!g_wire_setting.empty()) return g_wire_setting;
    }
    const char* wire = std::getenv("HXR_WIRE_CP");
    return (wire && *wire) ? Normalize(wire) : std::string("CP932");
}

void SetWireCp(std::string_view name) {
    std::lock_guard lock(g_wire_mutex);
    // An empty result, also from a name of blanks alone, means no choice was made.
    g_wire_setting = Normalize(name);
}

std::optional<Converted> Convert(std::string_view from, std::string_view to,
                                 std::string_view text) {
    const std::string src_cp = Normalize(from);
    const std::string dst_cp = Normalize(to);
    // Two steps through UTF-32, so that a bad source sequence and a character the target lacks
    // are told apart and each is replaced by one "?".
    Iconv decode(std::string(kInner), src_cp);
    Iconv encode(dst_cp, std::string(kInner));
    if (!decode.ok() || !encode.ok()) return std::nullopt;

    Converted result;
    // The length is given because the literal contains zero bytes; without it the view would end
    // after the "?".
    static constexpr std::string_view kQuestion32("?\0\0\0", 4);
    std::string inner;
    // A bad sequence is skipped by whole code units, so UTF-16 input moves on 2 bytes and stays
    // aligned; byte-oriented code pages move on 1.
    const size_t unit = src_cp.starts_with("UTF-32") ? 4 : src_cp.starts_with("UTF-16") ? 2 : 1;
    Run(decode.get(), text, unit, kQuestion32, &inner, &result.lossy);

    std::string question;
    bool unused = false;
    // The replacement must be in the target's own encoding: for UTF-16LE it becomes the two bytes
    // 3F 00. A separate flag keeps this helper run from marking the result lossy.
    Run(encode.get(), kQuestion32, 4, "?", &question, &unused);
    Run(encode.get(), inner, 4, question, &result.text, &result.lossy);
    return result;
}

std::optional<Converted16> ToUtf16(std::string_view from, std::string_view text) {
    auto bytes = Convert(from, "UTF-16LE", text);
    if (!bytes) return std::nullopt;
    Converted16 out;
    out.lossy = bytes->lossy;
    out.text.reserve(bytes->text.size() / 2);
    for (size_t i = 0; i + 1 < bytes->text.size(); i += 2) {
        // Low byte first: 42 30 gives 0x3042. The casts to uint8_t prevent sign extension, which
        // would fill the upper bits for bytes from 0x80 on.
        out.text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes->text[i]) |
                                                 (static_cast<uint8_t>(bytes->text[i + 1]) << 8)));
    }
    return out;
}

std::optional<Converted> FromUtf16(std::string_view to, std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    // Surrogate halves are written as separate units; iconv joins the pairs.
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return Convert("UTF-16LE", to, bytes);
}

std::optional<Converted> LocalToWire(std::string_view text) {
    return Convert(LocalCp(), WireCp(), text);
}

std::optional<Converted> WireToLocal(std::string_view text) {
    return Convert(WireCp(), LocalCp(), text);
}

bool IsLeadByte(std::string_view cp, unsigned char byte) {
    const std::string n = Normalize(cp);
    if (n == "CP932" || n == "SHIFT_JIS" || n == "SJIS" || n == "WINDOWS-31J")
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (n == "CP936" || n == "GBK" || n == "CP949" || n == "CP950" || n == "BIG5")
        return byte >= 0x81 && byte <= 0xFE;
    return false;
}

}  // namespace plat::cp
