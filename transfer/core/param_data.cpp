#include "transfer/core/param_data.h"

#include <QByteArray>
#include <QDateTime>
#include <map>
#include <memory>

#include "transfer/core/credential_box.h"
#include "transfer/core/file_rights.h"
#include "transfer/core/param_profile.h"

namespace hxr::transfer {

uint32_t NowSeconds() {
    return static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch());
}

std::vector<CParamData::Section> CParamData::Sections() {
    const KeyDefaults d = Defaults();
    std::vector<Section> s;
    s.push_back(
        {CSystemParam::kSection, true, [this, d](KeyVisitor& v) { system_param.Visit(v, d); }});
    s.push_back(
        {CTermSetParam::kSection, true, [this, d](KeyVisitor& v) { term_set.Visit(v, d); }});
    s.push_back(
        {CManualCommParam::kSection, true, [this, d](KeyVisitor& v) { manual.Visit(v, d); }});
    s.push_back(
        {CListenCommParam::kSection, true, [this, d](KeyVisitor& v) { listen.Visit(v, d); }});
    for (CAutoCommParam& a : auto_comm) {
        s.push_back({a.Section(), true, [&a, d](KeyVisitor& v) { a.Visit(v, d); }});
    }
    s.push_back(
        {kTestModeSection, false, [this](KeyVisitor& v) { v.Int("TestMode", test_mode, 0); }});
    return s;
}

ParamLoadReport CParamData::Load(const plat::ini::ProfileDocument& doc,
                                 const ParamLoadOptions& options) {
    options_ = options;
    // Each kind is searched once for all the blocks of this load.
    auto found = std::make_shared<std::map<int, std::vector<HXCOMM_HTInfo>>>();
    UnitSearch once;
    if (options.search) {
        once = [found, search = options.search](int kind) {
            auto it = found->find(kind);
            if (it == found->end()) it = found->emplace(kind, search(kind)).first;
            return it->second;
        };
    }
    ParamLoadReport report;
    CredentialBox box;
    for (const Section& section : Sections()) {
        ProfileReader reader(doc, section.name, options.service_mode, once, box,
                             report.unreadable_credentials);
        section.walk(reader);
    }
    for (CAutoCommParam& a : auto_comm) a.RememberSubfolders();
    return report;
}

ParamLoadReport CParamData::LoadAll(const QString& path, const ParamLoadOptions& options) {
    plat::ini::LoadResult loaded = plat::ini::LoadProfile(path.toStdString());
    ParamLoadReport report = Load(loaded.doc, options);
    report.file_error = loaded.error;
    return report;
}

ParamSaveResult CParamData::CollectPuts(std::vector<plat::ini::ProfilePut>& puts,
                                        const char* only_section) {
    ParamSaveResult result;
    std::vector<plat::ini::ProfilePut> collected;
    CredentialBox box;
    for (const Section& section : Sections()) {
        if (!section.saved) continue;
        if (only_section != nullptr && qstricmp(section.name, only_section) != 0) continue;
        ProfileWriter writer(section.name, options_.service_mode, box, collected);
        section.walk(writer);
        if (!writer.error().empty()) {
            result.kind = ParamSaveResult::kCredential;
            result.message = QStringLiteral("cannot protect a credential: %1")
                                 .arg(QString::fromStdString(writer.error()));
            return result;
        }
    }
    puts = std::move(collected);
    return result;
}

ParamSaveResult CParamData::SaveAll(const QString& path) {
    return Save(path, nullptr);
}

ParamSaveResult CParamData::SaveSection(const QString& path, const char* section) {
    return Save(path, section);
}

ParamSaveResult CParamData::Save(const QString& path, const char* only_section) {
    std::vector<plat::ini::ProfilePut> puts;
    ParamSaveResult result = CollectPuts(puts, only_section);
    if (!result.ok()) return result;
    if (const int err = plat::ini::SaveProfile(path.toStdString(), puts); err != 0) {
        result.kind = ParamSaveResult::kWrite;
        result.error = err;
        result.message = QStringLiteral("cannot write %1 (%2)").arg(path).arg(err);
        return result;
    }
    // The service's instance and users' instances share the file: give it the folder's rights
    // after every save, not only when the application ends (the file may be new).
    (void)GrantSharedAccess(path);
    if (only_section == nullptr) {
        for (CAutoCommParam& a : auto_comm) a.RememberSubfolders();
    }
    return result;
}

void CParamData::ResetAuto(int index, uint32_t now) {
    if (index < 0 || index >= static_cast<int>(auto_comm.size())) return;
    KeyDefaults d = Defaults();
    d.now = now;
    auto_comm[static_cast<size_t>(index)].Reset(d);
}

}  // namespace hxr::transfer
