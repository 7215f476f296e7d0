// All settings of the application, one settings file: the system parameters, the five
// parameter blocks and the test-mode flag. Loaded at once at start-up and saved at once.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ini_profile.h"
#include "transfer/core/destination_list.h"
#include "transfer/core/param_blocks.h"
#include "transfer/core/param_keys.h"
#include "transfer/core/param_system.h"

namespace hxr::transfer {

struct ParamLoadOptions {
    QString program_folder;     // default of every folder key, with a trailing separator
    uint32_t now = 0;           // default of the times (low 32 bits of seconds since 1970 UTC)
    bool service_mode = false;  // running as the service's child ("-d")
    UnitSearch search;          // units merged into empty lists; empty: none

    // As the application loads: the data folder, the clock, the library's search.
    static ParamLoadOptions ForApplication(bool service_mode);
};

// Low 32 bits of the seconds since 1970 UTC now.
uint32_t NowSeconds();

struct ParamLoadReport {
    int file_error = 0;                  // plat::SysError of reading the file (defaults taken)
    QStringList unreadable_credentials;  // "Section/Key" of protected values read as empty
};

struct ParamSaveResult {
    enum Kind { kOk, kCredential, kWrite };
    Kind kind = kOk;
    int error = 0;    // plat::SysError number of a failed write
    QString message;  // one line for people
    bool ok() const { return kind == kOk; }
};

class CParamData {
  public:
    using CCommonParam = hxr::transfer::CCommonParam;
    using CTermSetParam = hxr::transfer::CTermSetParam;
    using CManualCommParam = hxr::transfer::CManualCommParam;
    using CListenCommParam = hxr::transfer::CListenCommParam;
    using CAutoCommParam = hxr::transfer::CAutoCommParam;

    static constexpr char kTestModeSection[] = "TestMode";

    CSystemParam system_param;
    CTermSetParam term_set;
    CManualCommParam manual;
    CListenCommParam listen;
    std::array<CAutoCommParam, 2> auto_comm{CAutoCommParam(0), CAutoCommParam(1)};
    int test_mode = 0;

    // Load-all from a parsed file: system parameters, TermInitParam, FileMainteParam,
    // TermServerParam, AutoFileTransParam1, AutoFileTransParam2, TestMode. The options are kept
    // for the saves and resets that follow.
    ParamLoadReport Load(const plat::ini::ProfileDocument& doc, const ParamLoadOptions& options);
    // Load-all from the file; an unreadable file gives the defaults.
    ParamLoadReport LoadAll(const QString& path, const ParamLoadOptions& options);

    // The values of save-all in order (every section but TestMode). On a credential that
    // cannot be protected nothing is collected and the result says why.
    // `only_section` (without case) restricts them to that section.
    ParamSaveResult CollectPuts(std::vector<plat::ini::ProfilePut>& puts,
                                const char* only_section = nullptr);
    // Save-all into the file, merged per key with what another process saved meanwhile. A
    // failure leaves the file as it was.
    ParamSaveResult SaveAll(const QString& path);
    // The same for one saved section (e.g. "FileMainteParam", without case); the others in the
    // file stay as they are.
    ParamSaveResult SaveSection(const QString& path, const char* section);

    // The values of a deleted automatic setting (index 0 or 1); `now` for InputOpeningDay.
    void ResetAuto(int index, uint32_t now);

    // Every section in load order with the walk over its keys; `saved` false for TestMode.
    struct Section {
        const char* name;
        bool saved;
        std::function<void(KeyVisitor&)> walk;
    };
    std::vector<Section> Sections();

    const ParamLoadOptions& options() const { return options_; }

  private:
    ParamSaveResult Save(const QString& path, const char* only_section);
    KeyDefaults Defaults() const { return KeyDefaults{options_.program_folder, options_.now}; }

    ParamLoadOptions options_;
};

}  // namespace hxr::transfer
