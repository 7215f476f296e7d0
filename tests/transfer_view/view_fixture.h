// The main view with its real screens and controllers on the test thread: a recording window
// face, scripted message boxes (an unexpected one fails the test), a fake remote link, the log
// writer, and a library that is either the real one (agents on 127.0.0.1) or a stand-in whose
// connect blocks until it is cancelled or its handle closed.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/msg_api.h"
#include "support/scoped_env.h"
#include "support/tool_process.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/platform_bridge.h"
#include "transfer/core/scripted_message_box.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer::view_test {

// Serves Qt and the platform queue until done() (checked every 10 ms) or ms have passed.
inline bool ServeFor(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        plat::msg::PumpPending();
        plat::msg::WaitMessage(10);
    }
    return true;
}

class RecordingFace : public IShellFace {
  public:
    void SetCloseEnabled(bool on) override { calls.append(on ? "close on" : "close off"); }
    void SetLauncherEnabled(bool on) override { calls.append(on ? "launcher on" : "launcher off"); }
    void SetBusyCursor(bool on) override { calls.append(on ? "busy on" : "busy off"); }
    void SwitchScreen(int previous, int index) override {
        calls.append(QStringLiteral("switch %1 %2").arg(previous).arg(index));
        if (on_switch) on_switch(index);
    }
    void PostClose() override { calls.append("post close"); }

    QStringList calls;
    std::function<void(int)> on_switch;
};

class FakeRemoteLink : public IRemoteLink {
  public:
    void OpenListeners() override { ++opened; }
    void CloseListeners(int kind, int index) override {
        listener_calls.append(QStringLiteral("close %1 %2").arg(kind).arg(index));
    }
    void OpenListener(int kind, int index) override {
        listener_calls.append(QStringLiteral("open %1 %2").arg(kind).arg(index));
    }
    void EchoLine(const QString& text) override { lines.append(text); }
    void OnRunEnded(int index) override { runs_ended.push_back(index); }
    void Shutdown() override { ++shut_down; }

    int opened = 0;
    int shut_down = 0;
    QStringList lines;
    QStringList listener_calls;  // "close KIND INDEX", "open KIND INDEX" in call order
    std::vector<int> runs_ended;
};

// Handles of every destination; Listen returns at once, Connect blocks until the handle is
// cancelled (unless `ignore_cancel`) or closed, then fails with -313.
class BlockingLibrary final : public ILinkLibrary {
  public:
    bool ignore_cancel = false;

    int BlockedConnects() const {
        std::lock_guard hold(lock_);
        return blocked_;
    }
    int Closes() const {
        std::lock_guard hold(lock_);
        return closes_;
    }

    HXCOMM_HANDLE CreateHTHandle(HXCOMM_HTInfo*, HXCOMM_Param*) override {
        std::lock_guard hold(lock_);
        const HXCOMM_HANDLE h = ++next_;
        open_.insert(h);
        return h;
    }
    int CloseHTHandle(HXCOMM_HANDLE handle) override {
        std::lock_guard hold(lock_);
        ++closes_;
        released_.insert(handle);
        wake_.notify_all();
        return open_.erase(handle) ? 1 : 0;
    }
    HXCOMM_RESULT GetHTInfo(HXCOMM_HANDLE, HXCOMM_HTInfo*, HXCOMM_Param*) override {
        return HXCOMM_OK;
    }
    HXCOMM_RESULT Connect(HXCOMM_HANDLE handle, int) override {
        std::unique_lock hold(lock_);
        ++blocked_;
        wake_.wait(hold, [&] { return released_.count(handle) != 0; });
        --blocked_;
        return HXCOMM_CANCELED;
    }
    HXCOMM_RESULT Disconnect(HXCOMM_HANDLE, int) override { return HXCOMM_OK; }
    int IsConnect(HXCOMM_HANDLE) override { return 0; }
    HXCOMM_RESULT Listen(HXCOMM_HANDLE) override { return HXCOMM_OK; }
    HXCOMM_RESULT StopListening(HXCOMM_HANDLE) override { return HXCOMM_OK; }
    HXCOMM_RESULT Cancel(HXCOMM_HANDLE handle) override {
        std::lock_guard hold(lock_);
        if (!ignore_cancel) released_.insert(handle);
        wake_.notify_all();
        return HXCOMM_OK;
    }
    HXCOMM_RESULT PutFile(HXCOMM_HANDLE, const char*, const char*, int, int, int) override {
        return HXCOMM_OK;
    }
    HXCOMM_RESULT GetFile(HXCOMM_HANDLE, const char*, const char*, int) override {
        return HXCOMM_OK;
    }
    HXCOMM_RESULT FindFile(HXCOMM_HANDLE, const char*, int* count, int) override {
        if (count) *count = 0;
        return HXCOMM_OK;
    }
    HXCOMM_RESULT FindFileNext(HXCOMM_HANDLE, HXCOMM_FileInfo*) override {
        return HXCOMM_NOTCONNECT;
    }
    HXCOMM_RESULT RenameFile(HXCOMM_HANDLE, const char*, const char*, int) override {
        return HXCOMM_OK;
    }
    HXCOMM_RESULT RemoveFile(HXCOMM_HANDLE, const char*, int) override { return HXCOMM_OK; }
    HXCOMM_RESULT StopRemoteServer(HXCOMM_HANDLE, HXCOMM_RESULT, int) override { return HXCOMM_OK; }

  private:
    mutable std::mutex lock_;
    std::condition_variable wake_;
    HXCOMM_HANDLE next_ = 0;
    std::set<HXCOMM_HANDLE> open_;
    std::set<HXCOMM_HANDLE> released_;
    int blocked_ = 0;
    int closes_ = 0;
};

// A destination on 127.0.0.1 where the PC waits for the terminal (listen) or calls it.
inline TransDestination LoopbackDestination(int port, int type = HXCOMM_CRADLE_SOCKSV) {
    TransDestination d;
    d.ht.cradle_type = static_cast<uint16_t>(type);
    d.ht.port_no = static_cast<uint16_t>(port);
    std::snprintf(d.ht.ip_address, sizeof d.ht.ip_address, "127.0.0.1");
    d.name = QStringLiteral("127.0.0.1:%1").arg(port);
    d.selected = 1;
    return d;
}

class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        data_env_ =
            std::make_unique<sio_test::ScopedEnv>("HXR_DATA_DIR", Path("data").toStdString());
        ASSERT_TRUE(writer_.Install());
        ASSERT_TRUE(writer_.Open(Path("HxrTransfer.log")));
        doc_ = std::make_unique<CHxrTransferDoc>(Path("HxrTransfer.ini"));
    }
    void TearDown() override {
        view_.reset();
        EXPECT_TRUE(boxes_.Unexpected().isEmpty()) << boxes_.Unexpected().join('\n').toStdString();
        EXPECT_EQ(boxes_.Pending(), 0) << "expected boxes never came";
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Folders of every block (made, so the screens' checks pass), written to the settings file
    // before the view loads it.
    void PrepareSettings(const std::function<void(CParamData&)>& edit = {}) {
        QDir().mkpath(Path("recv"));
        QDir().mkpath(Path("send"));
        CParamData& d = doc_->data();
        for (CCommonParam* block : std::initializer_list<CCommonParam*>{
                 &d.listen, &d.manual, &d.auto_comm[0], &d.auto_comm[1]}) {
            block->recv_dir = Path("recv") + u'/';
            block->send_dir = Path("send") + u'/';
        }
        d.system_param.temp_folder = Path("temp");
        d.system_param.search_timeout = 10;
        if (edit) edit(d);
        ASSERT_TRUE(doc_->Save().ok());
    }

    // Makes and starts the view (the library: nullptr for the real one).
    void StartView(ILinkLibrary* library = nullptr) {
        view_ = std::make_unique<CHxrTransferView>(*doc_, face_);
        view_->SetRemoteLink(&remote_);
        view_->SetLogWriter(&writer_);
        view_->SetLinkLibrary(library);
        view_->SetStopWaitMs(60000);
        ParamLoadOptions options;
        options.program_folder = Path("data") + u'/';
        view_->Start(options);
        // The stand-in's cancelled calls would each bring the run's error box.
        if (library != nullptr) {
            for (int i = 0; i < CHxrTransferView::kScreenCount; ++i) {
                if (CFileTransManagerBase* c = view_->Screen(i)->Controller()) {
                    c->SetShowErrorBoxes(false);
                }
            }
        }
    }

    QString Log() const {
        QFile f(dir_.filePath("HxrTransfer.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int LogCount(int text) const { return static_cast<int>(Log().count(Text(text))); }

    QTemporaryDir dir_;
    std::unique_ptr<sio_test::ScopedEnv> data_env_;
    CommLogWriter writer_;
    PlatformBridge bridge_;
    ScriptedMessageBoxFace boxes_;
    ScopedMessageBoxFace installed_{&boxes_};
    RecordingFace face_;
    FakeRemoteLink remote_;
    std::unique_ptr<CHxrTransferDoc> doc_;
    std::unique_ptr<CHxrTransferView> view_;
};

}  // namespace hxr::transfer::view_test
