/*
 * Carries a parameter block's fields between memory and one section of a settings document. Both
 * classes are visitors over the same kind of key list: the reader assigns fields from the
 * document, the writer appends puts to the caller's vector and saves nothing itself. The key's use
 * and the service mode decide which numbers and strings take part. Lists are stored as a count key
 * followed by zero-based numbered keys. For credentials the two work through a CredentialMemo,
 * filled on load and consulted on save, so that an unchanged secret keeps its stored text.
 */
#include "transfer/core/param_profile.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace hxr::transfer {
namespace {

std::string Indexed(const char* key, size_t i) {
    return key + std::to_string(i);
}

// A 16-bit field of a destination: -1 ... 65535 as stored (-1 is 65535), anything else -1.
uint16_t Field16(int stored) {
    return stored >= -1 && stored <= 65535 ? static_cast<uint16_t>(stored) : uint16_t{0xFFFF};
}

// A stored count: negative gives none, a damaged huge one the bound.
size_t ListCount(int stored) {
    return static_cast<size_t>(std::clamp(stored, 0, kMaxListEntries));
}

// At most the address field's length (15 bytes and its end), cut at a character boundary.
void SetAddress(HXCOMM_HTInfo& ht, const std::string& text) {
    // When the text is too long, n points at the first byte dropped; while that is a UTF-8
    // continuation byte, the cut moves back. With 14 ASCII bytes and then a two-byte character, n
    // goes from 15 to 14 and the whole character is dropped.
    size_t n = std::min(text.size(), sizeof ht.ip_address - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    // Clearing the whole field first supplies the terminator, since the copy below brings none.
    std::memset(ht.ip_address, 0, sizeof ht.ip_address);
    std::memcpy(ht.ip_address, text.data(), n);
}

// strnlen keeps the read inside the array even when the field holds no terminator.
std::string Address(const HXCOMM_HTInfo& ht) {
    return std::string(ht.ip_address, strnlen(ht.ip_address, sizeof ht.ip_address));
}

}  // namespace

ProfileReader::ProfileReader(const plat::ini::ProfileDocument& doc, std::string section,
                             bool service_mode, const UnitSearch& search, CredentialBox& box,
                             QStringList& unreadable)
    : doc_(doc),
      section_(std::move(section)),
      service_mode_(service_mode),
      search_(search),
      box_(box),
      unreadable_(unreadable) {}

int ProfileReader::ReadInt(const std::string& key, int def) const {
    return doc_.GetInt(section_, key, def);
}

QString ProfileReader::ReadStr(const std::string& key, const char* def) const {
    return QString::fromStdString(doc_.GetString(section_, key, def));
}

bool ProfileReader::Skipped(KeyUse use) const {
    return use == KeyUse::kFixed || (use == KeyUse::kUserOnly && service_mode_);
}

void ProfileReader::OnInt(const char* key, int& value, int def, KeyUse use) {
    // In service mode a user-only number becomes 0 rather than its default; a fixed key keeps the
    // value it has.
    if (use == KeyUse::kUserOnly && service_mode_) value = 0;
    if (Skipped(use)) return;
    value = ReadInt(key, def);
}

void ProfileReader::OnStr(const char* key, QString& value, const QString& def, KeyUse use) {
    if (use == KeyUse::kUserOnly && service_mode_) value.clear();
    if (Skipped(use)) return;
    value = QString::fromStdString(doc_.GetString(section_, key, def.toStdString()));
}

void ProfileReader::OnPort16(const char* key, uint16_t& value, uint16_t def) {
    const int stored = ReadInt(key, def);
    // Port 0 counts as out of range, so a stored 0 and a stored 70000 both give the default.
    value = stored >= 1 && stored <= 65535 ? static_cast<uint16_t>(stored) : def;
}

void ProfileReader::OnTime(const char* key, uint32_t& value, uint32_t def) {
    // Times pass through a signed int, the form the writer's OnTime stores: 3000000000 is kept as
    // -1294967296, and the cast brings it back.
    value = static_cast<uint32_t>(ReadInt(key, static_cast<int>(def)));
}

void ProfileReader::OnSecret(const char* key, QString& value, CredentialMemo& memo) {
    const std::string stored = doc_.GetString(section_, key, "");
    // Drops the entry of an earlier load, so that after plain text the writer finds none and
    // protects the value.
    memo.Forget(key);
    if (!CredentialBox::IsProtected(stored)) {
        value = QString::fromStdString(stored);  // plain text: protected at the next save
        return;
    }
    if (std::optional<std::string> plain = box_.Unprotect(stored, key)) {
        value = QString::fromStdString(*plain);
        memo.Remember(key, value, stored);
        return;
    }
    // Kept as it is stored until a new value is set: a wrong key file must not wipe it.
    value.clear();
    // The empty value is remembered beside the unreadable text, so the writer sees no change and
    // puts that text back.
    memo.Remember(key, value, stored);
    unreadable_.push_back(QString::fromStdString(section_ + "/" + key));
}

void ProfileReader::OnDestinations(std::vector<TransDestination>& list) {
    // Must be taken before the list is replaced at the end; a load over a filled list uses the
    // stored entries alone.
    const bool first_load = list.empty();
    const size_t count = ListCount(ReadInt("PortNum", 0));
    std::vector<TransDestination> read(count);
    for (size_t i = 0; i < count; ++i) {
        TransDestination& d = read[i];
        d.name = ReadStr(Indexed("Port", i), "???");
        d.selected = ReadInt(Indexed("Select", i), -1);
        d.ht.cradle_type = Field16(ReadInt(Indexed("CradleType", i), -1));
        d.ht.port_no = Field16(ReadInt(Indexed("PortNo", i), -1));
        SetAddress(d.ht, doc_.GetString(section_, Indexed("TermIP", i), ""));
    }
    if (first_load) {
        MergeFoundUnits(read, kMergeSerial, search_);
        MergeFoundUnits(read, kMergeUsb, search_);
        MergeFoundUnits(read, kMergeLan, search_);
    }
    SortDestinations(read);
    list = std::move(read);
}

void ProfileReader::OnCommands(std::vector<CFileCmd>& list) {
    const size_t count = ListCount(ReadInt("CmdNum", 0));
    std::vector<CFileCmd> read(count);
    for (size_t i = 0; i < count; ++i) {
        CFileCmd& c = read[i];
        c.kind = ReadInt(Indexed("Cmd", i), -1);
        c.local_file_name = ReadStr(Indexed("LocalFileName", i), "???");
        c.remote_file_name = ReadStr(Indexed("RemoteFileName", i), "???");
        c.new_file = ReadStr(Indexed("NewFile", i), "???");
    }
    list = std::move(read);
}

ProfileWriter::ProfileWriter(std::string section, bool service_mode, CredentialBox& box,
                             std::vector<plat::ini::ProfilePut>& puts)
    : section_(std::move(section)), service_mode_(service_mode), box_(box), puts_(puts) {}

bool ProfileWriter::Written(KeyUse use) const {
    switch (use) {
        case KeyUse::kStored:
            return true;
        case KeyUse::kUserOnly:
            return !service_mode_;
        case KeyUse::kReadOnly:
        case KeyUse::kFixed:
            return false;
    }
    return false;
}

void ProfileWriter::Put(std::string key, std::string value) {
    puts_.push_back(plat::ini::ProfilePut{section_, std::move(key), std::move(value)});
}

void ProfileWriter::OnInt(const char* key, int& value, int, KeyUse use) {
    if (Written(use)) Put(key, std::to_string(value));
}

void ProfileWriter::OnStr(const char* key, QString& value, const QString&, KeyUse use) {
    if (Written(use)) Put(key, value.toStdString());
}

void ProfileWriter::OnPort16(const char* key, uint16_t& value, uint16_t) {
    Put(key, std::to_string(value));
}

void ProfileWriter::OnTime(const char* key, uint32_t& value, uint32_t) {
    Put(key, std::to_string(static_cast<int32_t>(value)));
}

void ProfileWriter::OnSecret(const char* key, QString& value, CredentialMemo& memo) {
    // This test must come before the one for empty: a secret that could not be read is empty too,
    // and would otherwise be wiped.
    if (const CredentialMemo::Stored* s = memo.Find(key); s && s->plain == value) {
        Put(key, s->protected_form);  // unchanged: the same text as before
        return;
    }
    if (value.isEmpty()) {
        memo.Forget(key);
        Put(key, std::string());
        return;
    }
    CredentialBox::Sealed sealed = box_.Protect(value.toStdString(), key);
    if (!sealed.error.empty()) {
        // The first failure is the one reported; the key gets no put, and the visit goes on.
        if (error_.empty()) error_ = section_ + "/" + key + ": " + sealed.error;
        return;
    }
    // Remembered before the text is moved away, so the next save of the same value reuses it.
    memo.Remember(key, value, sealed.text);
    Put(key, std::move(sealed.text));
}

void ProfileWriter::OnDestinations(std::vector<TransDestination>& list) {
    // The count bounds what the reader looks up, so numbered keys left from a longer list are not
    // read.
    Put("PortNum", std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const TransDestination& d = list[i];
        Put(Indexed("Port", i), d.name.toStdString());
        Put(Indexed("Select", i), std::to_string(d.selected));
        // The value 65535 is written as such, and Field16 accepts it as well as -1.
        Put(Indexed("CradleType", i), std::to_string(d.ht.cradle_type));
        Put(Indexed("PortNo", i), std::to_string(d.ht.port_no));
        Put(Indexed("TermIP", i), Address(d.ht));
    }
}

void ProfileWriter::OnCommands(std::vector<CFileCmd>& list) {
    Put("CmdNum", std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const CFileCmd& c = list[i];
        Put(Indexed("Cmd", i), std::to_string(c.kind));
        Put(Indexed("LocalFileName", i), c.local_file_name.toStdString());
        Put(Indexed("RemoteFileName", i), c.remote_file_name.toStdString());
        Put(Indexed("NewFile", i), c.new_file.toStdString());
    }
}

}  // namespace hxr::transfer
