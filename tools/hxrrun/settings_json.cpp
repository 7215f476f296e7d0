#include "tools/hxrrun/settings_json.h"

#include <QJsonArray>
#include <cstring>

#include "transfer/core/param_keys.h"

namespace hxrrun {
namespace {

using hxr::transfer::CFileCmd;
using hxr::transfer::CredentialMemo;
using hxr::transfer::KeyUse;
using hxr::transfer::KeyVisitor;
using hxr::transfer::TransDestination;

class JsonVisitor final : public KeyVisitor {
  public:
    JsonVisitor(QJsonObject& out, bool reveal) : out_(out), reveal_(reveal) {}

  protected:
    void OnInt(const char* key, int& value, int, KeyUse) override { out_[key] = value; }
    void OnStr(const char* key, QString& value, const QString&, KeyUse) override {
        out_[key] = value;
    }
    void OnPort16(const char* key, uint16_t& value, uint16_t) override { out_[key] = value; }
    void OnTime(const char* key, uint32_t& value, uint32_t) override {
        out_[key] = static_cast<qint64>(value);
    }
    void OnSecret(const char* key, QString& value, CredentialMemo&) override {
        out_[key] = reveal_ ? value : QStringLiteral("***");
    }
    void OnDestinations(std::vector<TransDestination>& list) override {
        QJsonArray entries;
        for (const TransDestination& d : list) {
            const char* ip = d.ht.ip_address;
            entries.append(QJsonObject{
                {"Port", d.name},
                {"Select", d.selected},
                {"CradleType", d.ht.cradle_type},
                {"PortNo", d.ht.port_no},
                {"TermIP", QString::fromUtf8(
                               ip, static_cast<qsizetype>(strnlen(ip, sizeof d.ht.ip_address)))},
            });
        }
        out_["destinations"] = entries;
    }
    void OnCommands(std::vector<CFileCmd>& list) override {
        QJsonArray entries;
        for (const CFileCmd& c : list) {
            entries.append(QJsonObject{
                {"Cmd", c.kind},
                {"LocalFileName", c.local_file_name},
                {"RemoteFileName", c.remote_file_name},
                {"NewFile", c.new_file},
            });
        }
        out_["commands"] = entries;
    }

  private:
    QJsonObject& out_;
    bool reveal_;
};

}  // namespace

QJsonObject SettingsJson(hxr::transfer::CParamData& params, bool reveal) {
    QJsonObject all;
    for (const auto& section : params.Sections()) {
        QJsonObject keys;
        JsonVisitor visitor(keys, reveal);
        section.walk(visitor);
        all[section.name] = keys;
    }
    return all;
}

}  // namespace hxrrun
