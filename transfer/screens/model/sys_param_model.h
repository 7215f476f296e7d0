// The system settings screen (screen 1) without its widgets: the application-wide values it
// loads and saves, the check of the stored connect timeout, the log-echo listener that follows
// a save, the buttons (unit registration, detail settings, back to the launcher) and the text
// with the program's name, rights notice and versions.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "transfer/screens/model/screen.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;
class IDetailDialogRunner;

// The screen's values, as the (hidden) controls hold them.
struct SysParamFields {
    int search_timeout = 30;
    bool echo_log = false;
    int echo_log_port = 9999;
    uint16_t def_lan_port = 9004;
    uint16_t def_rf_port = 65003;
};

// "major.minor.build.revision" of a dotted version: parts it lacks are 0, a part that is no
// number counts as 0.
QString FileVersionText(const QString& version);
// The program's version as HxrTransfer --version prints it (the build's project version).
QString ProgramVersion();

class CSysParamModel : public QObject, public IScreen {
    Q_OBJECT

  public:
    static constexpr int kSearchTimeoutMin = 5;
    static constexpr int kSearchTimeoutMax = 60;
    static constexpr int kEchoLogPortMin = 1;
    static constexpr int kEchoLogPortMax = 65535;
    // Registration mode of the button 1051.
    static constexpr int kRegisterUsb = 0;

    // doc and view outlive the model.
    CSysParamModel(CHxrTransferDoc& doc, CHxrTransferView& view);

    // How Detail (1138) opens its dialog (not owned; nullptr: no dialog, as without a user).
    void SetDetailRunner(IDetailDialogRunner* runner) { detail_runner_ = runner; }

    // IScreen.
    void OnShow() override { LoadFromSettings(); }
    bool Validate() override;
    void Collect() override { CollectIntoSettings(); }

    // The values from the settings into the screen; the modified flag cleared.
    void LoadFromSettings();
    // The screen's values into the settings (LogFormat back to 0); not to disk.
    void CollectIntoSettings();
    // Validate, collect, write the settings file, clear the modified flag, then the log-echo
    // listener follows the saved EchoLog and EchoLogPort. False after the one message shown.
    bool Save();

    const SysParamFields& fields() const { return fields_; }
    // The echo controls (1044, 1046); each change marks the settings modified.
    void SetEchoLog(bool on);
    void SetEchoLogPort(int port);

    // Name, rights notice, the program's file version and the link library's version.
    QString VersionText() const;

    // Buttons.
    void OnRegisterButton();  // 1051
    void OnDetailButton();    // 1138
    void OnTopButton();       // 1050

  signals:
    // The values changed: the widget shows them again.
    void changed();

  private:
    void Modified();

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    IDetailDialogRunner* detail_runner_ = nullptr;
    SysParamFields fields_;
};

}  // namespace hxr::transfer
