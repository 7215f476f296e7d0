// Loading a block's keys from a settings document, and collecting them for a save.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "transfer/core/credential_box.h"
#include "transfer/core/destination_list.h"
#include "transfer/core/param_keys.h"

namespace hxr::transfer {

// Reads one section. A destination list that was empty before the load is completed with the
// units found now (serial ports, USB units, LAN units) and sorted.
class ProfileReader final : public KeyVisitor {
  public:
    ProfileReader(const plat::ini::ProfileDocument& doc, std::string section, bool service_mode,
                  const UnitSearch& search, CredentialBox& box, QStringList& unreadable);

  protected:
    void OnInt(const char* key, int& value, int def, KeyUse use) override;
    void OnStr(const char* key, QString& value, const QString& def, KeyUse use) override;
    void OnPort16(const char* key, uint16_t& value, uint16_t def) override;
    void OnTime(const char* key, uint32_t& value, uint32_t def) override;
    void OnSecret(const char* key, QString& value, CredentialMemo& memo) override;
    void OnDestinations(std::vector<TransDestination>& list) override;
    void OnCommands(std::vector<CFileCmd>& list) override;

  private:
    int ReadInt(const std::string& key, int def) const;
    QString ReadStr(const std::string& key, const char* def) const;
    bool Skipped(KeyUse use) const;

    const plat::ini::ProfileDocument& doc_;
    std::string section_;
    bool service_mode_;
    const UnitSearch& search_;
    CredentialBox& box_;
    QStringList& unreadable_;  // "Section/Key" of protected values that could not be read
};

// Collects the puts of one section in key order; credentials are protected on the way.
class ProfileWriter final : public KeyVisitor {
  public:
    ProfileWriter(std::string section, bool service_mode, CredentialBox& box,
                  std::vector<plat::ini::ProfilePut>& puts);

    // Empty, or why a credential could not be protected (nothing must then be saved).
    const std::string& error() const { return error_; }

  protected:
    void OnInt(const char* key, int& value, int def, KeyUse use) override;
    void OnStr(const char* key, QString& value, const QString& def, KeyUse use) override;
    void OnPort16(const char* key, uint16_t& value, uint16_t def) override;
    void OnTime(const char* key, uint32_t& value, uint32_t def) override;
    void OnSecret(const char* key, QString& value, CredentialMemo& memo) override;
    void OnDestinations(std::vector<TransDestination>& list) override;
    void OnCommands(std::vector<CFileCmd>& list) override;

  private:
    bool Written(KeyUse use) const;
    void Put(std::string key, std::string value);

    std::string section_;
    bool service_mode_;
    CredentialBox& box_;
    std::vector<plat::ini::ProfilePut>& puts_;
    std::string error_;
};

}  // namespace hxr::transfer
