// The listen screen inside the whole shell: its model and widget, folders that exist, and small
// helpers to read the settings file and the state pictures the screen went through.
#pragma once

#include <QDir>
#include <QFile>
#include <vector>

#include "transfer/screens/listen/listen_screen.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer::listen_test {

inline TransDestination Row(const QString& name, int type, int selected, int port_no = 0) {
    return test::Destination(name, type, selected, port_no);
}

class ListenScreenTest : public test::ShellTest {
  protected:
    // The shell with the listen block's destinations, both folders made, `edit` applied last.
    void MakeListen(std::vector<TransDestination> rows, const test::SettingsEdit& edit = {}) {
        MakeShell(true, [&](CParamData& d) {
            QDir().mkpath(d.listen.recv_dir);
            QDir().mkpath(d.listen.send_dir);
            d.listen.destinations = std::move(rows);
            if (edit) edit(d);
        });
        QObject::connect(&model(), &CListenCommModel::changed, &model(), [this] {
            if (arts_.empty() || arts_.back() != model().StateArt()) {
                arts_.push_back(model().StateArt());
            }
        });
    }
    void ShowListen() { view().ShowScreen(kScreenListen); }
    // Replaces an edit's text the way a user does.
    void Type(int id, const QString& text) {
        auto* edit = Listen<QLineEdit>(id);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    CListenCommModel& model() { return static_cast<CListenCommModel&>(view().listen()); }
    CListenCommDlg& screen() {
        return *static_cast<CListenCommDlg*>(frame().ScreenWidget(kScreenListen));
    }
    template <typename T = QWidget>
    T* Listen(int id) {
        return Control<T>(kScreenListen, id);
    }
    QString SettingsText() const {
        QFile f(shell_->doc.path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // A fresh load of the settings file, as the next start of the program sees it.
    CListenCommParam Stored() const { return StoredSettings().listen; }

    std::vector<int> arts_;  // the state pictures shown, without repeats
};

}  // namespace hxr::transfer::listen_test
