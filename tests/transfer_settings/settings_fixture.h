// Helpers of the settings tests: Windows-form fixture files, the values of every key as rows,
// and a fill of every stored key with a value of its own.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "filelib/temp_folder.h"
#include "support/scoped_env.h"
#include "transfer/core/param_data.h"

namespace settingstest {

using hxr::transfer::CAutoCommParam;
using hxr::transfer::CCommonParam;
using hxr::transfer::CFileCmd;
using hxr::transfer::CParamData;
using hxr::transfer::CredentialMemo;
using hxr::transfer::CSystemParam;
using hxr::transfer::KeyUse;
using hxr::transfer::KeyVisitor;
using hxr::transfer::ParamLoadOptions;
using hxr::transfer::TransDestination;

constexpr char kProgramFolder[] = "/srv/hxr/";
constexpr uint32_t kNow = 1700000000;  // 2023-11-14

// Lines joined with CRLF, as a Windows program writes them.
inline std::string Crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

inline ParamLoadOptions Options(bool service_mode = false, uint32_t now = kNow) {
    ParamLoadOptions o;
    o.program_folder = QString::fromLatin1(kProgramFolder);
    o.now = now;
    o.service_mode = service_mode;
    return o;  // no search: nothing merged
}

inline CParamData LoadText(const std::string& text, const ParamLoadOptions& options = Options()) {
    CParamData p;
    p.Load(plat::ini::ProfileDocument::Parse(text), options);
    return p;
}

inline std::string Address(const TransDestination& d) {
    return std::string(d.ht.ip_address, strnlen(d.ht.ip_address, sizeof d.ht.ip_address));
}

// "Section/Key" and the value the model holds, in walk order; list keys as written.
struct Row {
    std::string key;
    std::string value;
    bool operator==(const Row&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.key << "=" << r.value;
}

class RowVisitor final : public KeyVisitor {
  public:
    RowVisitor(std::string section, std::vector<Row>& rows)
        : section_(std::move(section)), rows_(rows) {}

  protected:
    void OnInt(const char* key, int& value, int, KeyUse) override {
        Add(key, std::to_string(value));
    }
    void OnStr(const char* key, QString& value, const QString&, KeyUse) override {
        Add(key, value.toStdString());
    }
    void OnPort16(const char* key, uint16_t& value, uint16_t) override {
        Add(key, std::to_string(value));
    }
    void OnTime(const char* key, uint32_t& value, uint32_t) override {
        Add(key, std::to_string(value));
    }
    void OnSecret(const char* key, QString& value, CredentialMemo&) override {
        Add(key, value.toStdString());
    }
    void OnDestinations(std::vector<TransDestination>& list) override {
        Add("PortNum", std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string n = std::to_string(i);
            Add("Port" + n, list[i].name.toStdString());
            Add("Select" + n, std::to_string(list[i].selected));
            Add("CradleType" + n, std::to_string(list[i].ht.cradle_type));
            Add("PortNo" + n, std::to_string(list[i].ht.port_no));
            Add("TermIP" + n, Address(list[i]));
        }
    }
    void OnCommands(std::vector<CFileCmd>& list) override {
        Add("CmdNum", std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string n = std::to_string(i);
            Add("Cmd" + n, std::to_string(list[i].kind));
            Add("LocalFileName" + n, list[i].local_file_name.toStdString());
            Add("RemoteFileName" + n, list[i].remote_file_name.toStdString());
            Add("NewFile" + n, list[i].new_file.toStdString());
        }
    }

  private:
    void Add(const std::string& key, std::string value) {
        rows_.push_back(Row{section_ + "/" + key, std::move(value)});
    }
    std::string section_;
    std::vector<Row>& rows_;
};

inline std::vector<Row> Rows(CParamData& p) {
    std::vector<Row> rows;
    for (const auto& s : p.Sections()) {
        RowVisitor v(s.name, rows);
        s.walk(v);
    }
    return rows;
}

inline std::string Value(const std::vector<Row>& rows, const std::string& key) {
    for (const Row& r : rows) {
        if (r.key == key) return r.value;
    }
    return "<missing " + key + ">";
}

// Gives every stored key a value of its own (times past 2038, text with blanks and Japanese),
// and each list two entries already in sorted order.
class FillVisitor final : public KeyVisitor {
  protected:
    void OnInt(const char*, int& value, int, KeyUse use) override {
        if (use == KeyUse::kStored || use == KeyUse::kUserOnly) value = Next();
    }
    void OnStr(const char*, QString& value, const QString&, KeyUse use) override {
        if (use == KeyUse::kStored || use == KeyUse::kUserOnly) value = Text();
    }
    void OnPort16(const char*, uint16_t& value, uint16_t) override {
        value = static_cast<uint16_t>(1000 + Next());
    }
    void OnTime(const char*, uint32_t& value, uint32_t) override {
        value = 0x80000000u + static_cast<uint32_t>(Next());
    }
    void OnSecret(const char*, QString& value, CredentialMemo&) override {
        value = QString::fromUtf8("秘密 ") + Text();
    }
    void OnDestinations(std::vector<TransDestination>& list) override {
        list.assign(2, TransDestination{});
        list[0].ht.cradle_type = 1;
        list[0].ht.port_no = static_cast<uint16_t>(Next());
        list[0].name = QStringLiteral("USB(COM%1)").arg(list[0].ht.port_no);
        list[0].selected = 1;
        list[1].ht.cradle_type = 10;
        list[1].ht.port_no = static_cast<uint16_t>(Next());
        std::strcpy(list[1].ht.ip_address, "10.1.2.3");
        list[1].name = QStringLiteral("10.1.2.%1").arg(Next());
        list[1].selected = 0;
    }
    void OnCommands(std::vector<CFileCmd>& list) override {
        list.assign(2, CFileCmd{});
        for (CFileCmd& c : list) {
            c.kind = Next() % 6;
            c.local_file_name = Text();
            c.remote_file_name = QStringLiteral("\\RamDisk\\") + Text();
            c.new_file = Text();
        }
    }

  private:
    int Next() { return ++counter_; }
    QString Text() { return QString::fromUtf8("値 %1 x").arg(Next()); }
    int counter_ = 100;
};

inline void FillStoredKeys(CParamData& p) {
    for (const auto& s : p.Sections()) {
        if (!s.saved) continue;
        FillVisitor v;
        s.walk(v);
    }
}

}  // namespace settingstest
