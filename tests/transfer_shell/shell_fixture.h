// The whole shell over a temporary settings file: document, view, main window with a stand-in
// notification area, a log file, and message boxes answered from a script (a box nobody
// expected fails the test).
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "transfer/core/comm_log_writer.h"
#include "transfer/core/platform_bridge.h"
#include "transfer/core/scripted_message_box.h"
#include "transfer/core/texts.h"
#include "transfer/screens/elements/qt_message_box_service.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"
#include "transfer/screens/shell/main_frame.h"
#include "transfer/screens/shell/qt_shell_face.h"
#include "transfer/screens/shell/tray_icon.h"

namespace hxr::transfer::test {

// Generous: the machine may be busy.
inline constexpr int kWaitMs = 20000;
// Every screen but the launcher leads back to it with its Top button.
inline constexpr int kTopButtonId = 1050;

using SettingsEdit = std::function<void(CParamData&)>;

// A destination list entry.
inline TransDestination Destination(const QString& name, int type, int selected = 0,
                                    int port_no = 0) {
    TransDestination d;
    d.name = name;
    d.ht.cradle_type = static_cast<uint16_t>(type);
    d.ht.port_no = static_cast<uint16_t>(port_no);
    d.selected = selected;
    return d;
}

struct ShellParts {
    ShellParts(bool tray_available, const SettingsEdit& edit)
        : doc(dir.filePath(QStringLiteral("HxrTransfer.ini"))), view(doc, face) {
        EXPECT_TRUE(log.Install());
        EXPECT_TRUE(log.Open(LogPath()));
        view.SetLogWriter(&log);
        // Every folder inside the test's own; then the settings file the view loads.
        CParamData& d = doc.data();
        for (CCommonParam* block : std::initializer_list<CCommonParam*>{
                 &d.listen, &d.manual, &d.auto_comm[0], &d.auto_comm[1]}) {
            block->recv_dir = dir.filePath(QStringLiteral("recv")) + u'/';
            block->send_dir = dir.filePath(QStringLiteral("send")) + u'/';
        }
        d.system_param.temp_folder = dir.filePath(QStringLiteral("temp"));
        if (edit) edit(d);
        EXPECT_TRUE(doc.Save().ok());
        ParamLoadOptions options;
        options.program_folder = dir.path() + u'/';
        options.now = NowSeconds();
        view.Start(options);
        auto icon = std::make_unique<StandInTrayIcon>(tray_available);
        tray = icon.get();
        frame = std::make_unique<CMainFrame>(doc, view, face, std::move(icon));
        frame->show();
    }
    QString LogPath() const { return dir.filePath(QStringLiteral("HxrTransfer.log")); }

    QTemporaryDir dir;
    PlatformBridge bridge;  // the library's notices and the workers' replies
    CommLogWriter log;
    CHxrTransferDoc doc;
    QtShellFace face;
    CHxrTransferView view;
    StandInTrayIcon* tray = nullptr;  // owned by the frame
    std::unique_ptr<CMainFrame> frame;
};

class ShellTest : public ::testing::Test {
  protected:
    // Installed after the frame's own box face, so the script answers.
    void MakeShell(bool tray_available = true, const SettingsEdit& edit = {}) {
        shell_ = std::make_unique<ShellParts>(tray_available, edit);
        boxes_.emplace(&face_);
    }
    void TearDown() override {
        EXPECT_TRUE(face_.Unexpected().isEmpty()) << face_.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(face_.Pending(), 0);
        boxes_.reset();
        shell_.reset();
    }

    CMainFrame& frame() { return *shell_->frame; }
    CHxrTransferView& view() { return shell_->view; }
    CHxrTransferDoc& doc() { return shell_->doc; }
    StandInTrayIcon& tray() { return *shell_->tray; }
    ScriptedMessageBoxFace& boxes() { return face_; }

    // How often text `number` stands in the log.
    int Logged(int number) const {
        QFile file(shell_->LogPath());
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(QString::fromUtf8(file.readAll()).count(Text(number)));
    }
    QString LogText() const {
        QFile file(shell_->LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A folder below the test's own, with its trailing slash.
    QString Folder(const char* name) const {
        return shell_->dir.filePath(QString::fromUtf8(name)) + u'/';
    }
    // A fresh load of the settings file, as the next start of the program sees it.
    CParamData StoredSettings() const {
        CParamData data;
        ParamLoadOptions options;
        options.program_folder = shell_->dir.path() + u'/';
        (void)data.LoadAll(shell_->doc.path(), options);
        return data;
    }

    template <typename T = QWidget>
    T* Control(int screen, int id) {
        QWidget* parent = frame().ScreenWidget(screen);
        return parent ? parent->findChild<T*>(QString::number(id)) : nullptr;
    }
    static void Click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Lets queued requests (a posted close) arrive.
    static void Settle() { QTest::qWait(50); }

    std::unique_ptr<ShellParts> shell_;

  private:
    ScriptedMessageBoxFace face_;
    std::optional<ScopedMessageBoxFace> boxes_;
};

}  // namespace hxr::transfer::test
