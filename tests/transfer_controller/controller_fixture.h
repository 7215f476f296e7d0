// The scratch world of the controller tests: data and temp folders, a real log writer, a
// scripted message box face (an unexpected box fails the test), a fake main view, a controller
// that records its hooks, and pumping of the test thread's platform queue.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/msg_api.h"
#include "support/scoped_env.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/file_trans_manager.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/view_state.h"
#include "transfer_controller/fake_library.h"

// Gives each controller test its own temporary folder, scripted library and view, and checks the
// log once the test is over. SetUp points the environment at that folder before it opens the log,
// and MakeController builds a controller over the fixture's library_ and view_. Worker replies are
// served from the test thread's queue, so a test starts a run, pumps until a condition holds, and
// only then looks at the recorded hooks and posts. A run with live workers is wound down and
// awaited with AwaitIdle before its controller goes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hxr::transfer::controller_test {

namespace fs = std::filesystem;

inline QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

inline std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the CR LF pairs that LogTexts splits on. A file that can't be opened reads
    // as an empty string, the same as an empty file.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // Old content is replaced, and the temporary stream closes at the end of the statement, so the
    // bytes can be read as soon as this returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Boxes the test expects, in order; anything else fails.
class ScriptedBoxes : public IMessageBoxFace {
  public:
    // The face that was set before is kept for the destructor, so these objects may nest but have
    // to go in reverse order.
    ScriptedBoxes() { previous_ = SetMessageBoxFace(this); }
    ~ScriptedBoxes() override {
        SetMessageBoxFace(previous_);
        for (const QString& t : expected_) ADD_FAILURE() << "box not shown: " << t.toStdString();
    }
    void Expect(const QString& text) { expected_.push_back(text); }
    // Only the front of the queue can match, and a mismatch leaves it there. With A and B
    // expected, B shown first fails; A then matches, and the B left over fails again in the
    // destructor.
    int Show(const QString& text, int, int default_answer) override {
        shown_.push_back(text);
        if (expected_.empty() || expected_.front() != text) {
            ADD_FAILURE() << "unexpected box: " << text.toStdString();
        } else {
            expected_.pop_front();
        }
        return default_answer;
    }
    const QStringList& shown() const { return shown_; }

  private:
    IMessageBoxFace* previous_ = nullptr;
    std::deque<QString> expected_;
    QStringList shown_;
};

// The mode is global, so the old value is read before the new one is set and comes back even when
// a failed ASSERT leaves the scope early.
class ScopedServiceMode {
  public:
    explicit ScopedServiceMode(bool on) : old_(IsServiceMode()) { SetServiceMode(on); }
    ~ScopedServiceMode() { SetServiceMode(old_); }

  private:
    bool old_;
};

struct FakeView : IViewState {
    int screen = kScreenLauncher;
    int mode = kCommIdle;
    std::vector<int> posts;
    int ScreenIndex() const override { return screen; }
    int GetCommMode() const override { return mode; }
    // A post is only recorded: it does not change mode, so GetCommMode keeps returning what the
    // test set.
    void PostCommState(int m) override { posts.push_back(m); }
};

// Records every hook in order as "name:value".
class RecordingController : public CFileTransManagerBase {
  public:
    using CFileTransManagerBase::CFileTransManagerBase;
    // Holds the worker hooks and the end of the run; states, notices and session ends have lists
    // of their own and never disturb an expected sequence here.
    std::vector<std::string> events;
    std::vector<int> states;
    QStringList notices;
    int runs_ended = 0;
    std::vector<int> sessions_ended;

  protected:
    // The worker pointer is dropped, so two workers that both listen leave two equal entries,
    // "listen-ended:0" twice.
    void OnConnected(CFileTransThread*, int r) override { Add("connected", r); }
    void OnDisconnected(CFileTransThread*, int r) override { Add("disconnected", r); }
    void OnExecuted(CFileTransThread*, int r) override { Add("executed", r); }
    void OnListenEnded(CFileTransThread*, int r) override { Add("listen-ended", r); }
    void OnListenStopped(CFileTransThread*, int r) override { Add("listen-stopped", r); }
    void OnThreadEnded(uint64_t, int r) override { Add("thread-ended", r); }
    void OnStateChanged(int v) override { states.push_back(v); }
    void OnRunEnded() override {
        ++runs_ended;
        events.push_back("run-ended");
    }
    void OnSessionEnded(int id) override { sessions_ended.push_back(id); }
    void OnNotice(const QString& text) override { notices.push_back(text); }

  private:
    void Add(const char* name, int r) {
        events.push_back(std::string(name) + ":" + std::to_string(r));
    }
};

// A destination by port number (the fake library keys its script by it).
inline TransDestination Dest(int port, int selected, int type = kCradleCom) {
    TransDestination d;
    d.ht.cradle_type = static_cast<uint16_t>(type);
    d.ht.port_no = static_cast<uint16_t>(port);
    d.name = QStringLiteral("COM%1").arg(port);
    d.selected = selected;
    return d;
}

// Serves the test thread's queue until done() (generous bound for a loaded machine).
inline bool PumpUntil(const std::function<bool()>& done, int ms = 30000) {
    return plat::msg::PumpUntil(done, ms);
}

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        // The folder has to exist before TMPDIR names it, because code that looks up the system's
        // temp folder may reject a missing one.
        fs::create_directories(root_ / "systmp");
        data_env_ =
            std::make_unique<sio_test::ScopedEnv>("HXR_DATA_DIR", (root_ / "data").string());
        tmp_env_ = std::make_unique<sio_test::ScopedEnv>("TMPDIR", (root_ / "systmp").string());
        writer_ = std::make_unique<CommLogWriter>();
        ASSERT_TRUE(writer_->Install());
        ASSERT_TRUE(writer_->Open(Q(root_ / "test.log")));
    }
    void TearDown() override {
        // The writer goes first, so no line can be added behind the check below.
        writer_.reset();
        // Every text the controller and its workers logged was filled in.
        for (const QString& text : LogTexts()) {
            // The marks are searched as plain text, so a test can't log a file name that happens
            // to hold one: "50%done.txt" contains "%d" and would fail.
            for (const char* mark : {"%1", "%2", "%3", "%4", "%s", "%d"}) {
                EXPECT_FALSE(text.contains(QLatin1String(mark))) << text.toStdString();
            }
        }
    }

    std::unique_ptr<RecordingController> MakeController() {
        auto c = std::make_unique<RecordingController>(&view_, library_, [](int) {});
        // The folders are only named here, not created; a test that needs files in them writes
        // them with WriteAll.
        c->params().recv_folder = Q(root_ / "recv") + u'/';
        c->params().send_folder = Q(root_ / "send") + u'/';
        c->params().temp_folder = Q(root_ / "temp");
        return c;
    }

    // The text part of every log line so far.
    QStringList LogTexts() const {
        QStringList out;
        const QString all = QString::fromStdString(ReadAll(root_ / "test.log"));
        for (const QString& line : all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // Skips four tab-separated fields and keeps all the rest, so a text with tabs of its
            // own stays whole. A line with fewer than five fields gives an empty entry.
            out.push_back(line.section(u'\t', 4));
        }
        return out;
    }
    // Compares whole texts, not parts, so the caller has to fill in the arguments first. Each call
    // reads the file again.
    int LogCount(const QString& text) const { return static_cast<int>(LogTexts().count(text)); }

    // Runs until the controller has no workers and every reply has been served.
    static bool AwaitIdle(CFileTransManagerBase& c) {
        return PumpUntil([&] { return c.Idle(); });
    }

    QTemporaryDir dir_;
    fs::path root_;
    FakeLibrary library_;
    FakeView view_;

  private:
    // Members go in reverse order, so these scopes end before dir_ removes the folder that their
    // variables name.
    std::unique_ptr<sio_test::ScopedEnv> data_env_, tmp_env_;
    std::unique_ptr<CommLogWriter> writer_;
};

}  // namespace hxr::transfer::controller_test
