// The registration dialog inside the whole shell, over a port folder (HXR_PORT_DIR) and a fake
// sysfs tree (HXR_SYSFS_ROOT, HXR_USB_IDS) of its own: each COMn entry links to a tty file, and
// those that are USB communication units have a bound USB device behind them in sysfs.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/fake_usb_sysfs.h"
#include "support/scoped_env.h"
#include "transfer/screens/model/unit_registration_model.h"
#include "transfer/screens/settings/unit_registration_dialog.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer::registration_test {

inline TransDestination Unit(const QString& name, int type, int selected = 0, int port_no = 0,
                             const char* address = "") {
    TransDestination d = test::Destination(name, type, selected, port_no);
    std::snprintf(d.ht.ip_address, sizeof d.ht.ip_address, "%s", address);
    return d;
}

// What a list holds, one "name type selected port address" text per entry.
inline std::vector<std::string> Entries(const std::vector<TransDestination>& list) {
    std::vector<std::string> out;
    for (const TransDestination& d : list) {
        out.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(d.name)
                          .arg(d.ht.cradle_type)
                          .arg(d.selected)
                          .arg(d.ht.port_no)
                          .arg(QString::fromLatin1(d.ht.ip_address))
                          .toStdString());
    }
    return out;
}

inline std::vector<std::string> RowNames(const std::vector<RegistrationRow>& rows) {
    std::vector<std::string> out;
    for (const RegistrationRow& r : rows) {
        out.push_back(QStringLiteral("%1 %2").arg(r.name).arg(r.type).toStdString());
    }
    return out;
}

class RegistrationTest : public test::ShellTest {
  protected:
    RegistrationTest()
        : ports_env_("HXR_PORT_DIR", (Root() / "ports").string()),
          sys_env_("HXR_SYSFS_ROOT", (Root() / "sys").string()),
          ids_env_("HXR_USB_IDS", std::string("1234:5678")) {
        std::filesystem::create_directories(Root() / "ports");
        std::filesystem::create_directories(Root() / "sys");
    }

    std::filesystem::path Root() const {
        return std::filesystem::path(units_.path().toStdString());
    }

    // A COMn entry of the port folder; a USB communication unit when `usb`.
    void AddPort(int com, bool usb) {
        const std::string tty = "ttyFAKE" + std::to_string(com);
        std::ofstream(Root() / tty) << "";
        std::filesystem::create_symlink(Root() / tty,
                                        Root() / "ports" / ("COM" + std::to_string(com)));
        if (usb) sio_test::AddUsbUnit(Root() / "sys", tty);
    }

    // The shell with these registered units; every other list as `edit` makes it.
    void MakeRegistered(std::vector<TransDestination> units, const test::SettingsEdit& edit = {}) {
        MakeShell(true, [&](CParamData& d) {
            d.term_set.destinations = std::move(units);
            if (edit) edit(d);
        });
    }

    QByteArray SettingsBytes() const {
        QFile f(shell_->doc.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    CParamData Stored() const { return StoredSettings(); }
    static std::vector<const CCommonParam*> FiveLists(const CParamData& d) {
        return {&d.term_set, &d.manual, &d.listen, &d.auto_comm[0], &d.auto_comm[1]};
    }

    // Runs the view's registration in `mode` as the menus do; `steps` work the modal dialog
    // once it is up (a dialog they leave open is cancelled). The dialog's answer.
    bool RunModal(int mode, const std::function<void(CUCAddDlg&)>& steps) {
        QTimer look;
        look.setInterval(20);
        bool seen = false;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CUCAddDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || seen) return;
            seen = true;
            look.stop();
            steps(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        look.start();
        const bool ok = view().RunUnitRegistration(mode);
        EXPECT_TRUE(seen) << "the dialog never showed";
        return ok;
    }
    static QPushButton* Button(QWidget& dialog, int id) {
        return dialog.findChild<QPushButton*>(QString::number(id));
    }

  private:
    QTemporaryDir units_;
    sio_test::ScopedEnv ports_env_;
    sio_test::ScopedEnv sys_env_;
    sio_test::ScopedEnv ids_env_;
};

}  // namespace hxr::transfer::registration_test
