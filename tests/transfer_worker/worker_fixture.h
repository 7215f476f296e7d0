// The worker tests' fixture: a controller stand-in owning a platform window on the test thread,
// a recording sleeper, the log written to a temp file, and helpers to drive one worker.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "fake_link_library.h"
#include "platform/msg_api.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/storage_notice.h"
#include "transfer/core/texts.h"

namespace hxr::transfer::testing {

// Runs one worker against a fake link library and turns its effects into records a test can
// compare. Make starts the worker and passes it the parameters, Do posts a message and pumps the
// test thread until the reply lands in the owner's list, and Log reads the written file back.
// Replies arrive through the window while it is pumped and need no lock; removals, notices and
// waits are guarded by mutexes. Parameters and scripted answers have to be in place before Make,
// and the worker has to go before the objects it was given.
struct ReplyMsg {
    uint32_t message = 0;
    uint64_t wparam = 0;
    int64_t lparam = 0;
};

class TestOwner : public IFileTransOwner, public NoticeSink {
  public:
    TestOwner() {
        // The callback captures this, so the owner must stay at its address until the destructor
        // has destroyed the window.
        window_ = plat::msg::CreateWindow("HxrWorkerTestOwner", "",
                                          [this](auto, uint32_t message, uint64_t w, int64_t l) {
                                              replies.push_back({message, w, l});
                                              return int64_t{0};
                                          });
    }
    ~TestOwner() override { plat::msg::DestroyWindow(window_); }

    plat::msg::HWND OwnerWindow() const override { return window_; }
    bool IsAutoExecute() const override { return auto_execute; }
    // Records the pointer without taking ownership; the fixture's unique_ptr still deletes the
    // worker, so tests may only compare it.
    void RemoveWorker(CFileTransThread* worker) override {
        std::lock_guard g(m);
        removed.push_back(worker);
    }
    NoticeSink* StorageNotices() override { return this; }
    void PostNotice(const QString& text) override {
        std::lock_guard g(m);
        notices.push_back(text);
    }

    // Pumps until a reply of that number arrived (generous bound; a hang fails the test).
    bool WaitReply(uint32_t message) {
        // Looks at the replies since construction, so a number that already arrived once satisfies
        // the wait at once. Do skips older replies by index and suits a repeated message.
        const auto seen = [&] {
            return std::any_of(replies.begin(), replies.end(),
                               [&](const ReplyMsg& r) { return r.message == message; });
        };
        return plat::msg::PumpUntil(seen, 30000);
    }
    ReplyMsg Last(uint32_t message) const {
        // Later matches overwrite earlier ones, so the newest reply wins. With no match the zeroed
        // struct comes back, and message 0 then means that no such reply was seen.
        ReplyMsg out;
        for (const ReplyMsg& r : replies)
            if (r.message == message) out = r;
        return out;
    }

    std::vector<ReplyMsg> replies;  // window thread only
    bool auto_execute = false;
    std::mutex m;
    std::vector<CFileTransThread*> removed;
    std::vector<QString> notices;

  private:
    plat::msg::HWND window_ = 0;
};

// Records the waits instead of taking them; a hook may act on each one.
class RecordingSleeper {
  public:
    Sleeper Get() {
        // The returned function captures this, so the sleeper must outlive the worker that holds
        // it.
        return [this](int ms) {
            std::function<void(int)> hook;
            {
                // The wait is recorded before the hook runs, so a hook that stops the worker still
                // finds its own wait counted. The hook is copied here and called after the lock is
                // released; called under the lock, a hook using Waits or SetHook would deadlock on
                // the non-recursive mutex.
                std::lock_guard g(m_);
                waits_.push_back(ms);
                hook = hook_;
            }
            if (hook) hook(ms);
        };
    }
    std::vector<int> Waits() const {
        std::lock_guard g(m_);
        return waits_;
    }
    void SetHook(std::function<void(int)> hook) {
        std::lock_guard g(m_);
        hook_ = std::move(hook);
    }

  private:
    mutable std::mutex m_;
    std::vector<int> waits_;
    std::function<void(int)> hook_;
};

struct LogLine {
    char level = 0;
    QString text;
};

// The expected line: the catalogue's text with its markers replaced in order.
inline QString Arg(int n, const QStringList& args) {
    QString text = Text(n);
    for (const QString& a : args) {
        // Finds the leftmost marker of the four kinds; -1 means none found yet. "%1 of %2" with 7
        // and 9 becomes "7 of %2" by a replacement at 0, then "7 of 9" by one at 5.
        qsizetype at = -1;
        for (const char* marker : {"%1", "%2", "%s", "%d"}) {
            const qsizetype i = text.indexOf(QLatin1String(marker));
            if (i >= 0 && (at < 0 || i < at)) at = i;
        }
        // Surplus arguments are dropped, and markers without an argument stay in the text.
        if (at < 0) break;
        text.replace(at, 2, a);
    }
    return text;
}
inline QString WithCode(const QString& text, int code) {
    // Code 0 adds nothing; -309 appends "(-309)" with no space before it. The arg call binds to
    // the suffix alone, so markers in the text stay untouched.
    return code == 0 ? text : text + QStringLiteral("(%1)").arg(code);
}

class WorkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT here makes the framework skip the test body, so no worker runs without
        // its log.
        ASSERT_TRUE(dir_.isValid());
        log_path_ = dir_.filePath(QStringLiteral("HxrTransfer.log"));
        ASSERT_TRUE(writer_.Open(log_path_));
        ASSERT_TRUE(writer_.Install());
        // The temp base is only named, not created, unlike the receive folder below; tests can
        // thus check when the worker makes its own folder.
        temp_base_ = dir_.filePath(QStringLiteral("temp/"));
        recv_dir_ = dir_.filePath(QStringLiteral("recv/"));
        QDir().mkpath(recv_dir_);
        params_.connect_timeout = 30;
        params_.operation_timeout = 10;
        params_.retry_count = 3;
        params_.stop_on_error = true;
        params_.send_folder = dir_.filePath(QStringLiteral("send"));
        params_.service_mode = false;
        dest_.name = QStringLiteral("USB1");
        dest_.ht.cradle_type = kCradleUsb;
        dest_.ht.port_no = 1;
        dest_.recv_dir = recv_dir_;
    }

    void TearDown() override {
        // Ending the worker first lets its closing lines reach the log before they are checked
        // below.
        worker_.reset();
        // Every text the worker logged was filled in.
        for (const LogLine& l : Log()) {
            for (const char* mark : {"%1", "%2", "%3", "%4", "%s", "%d"}) {
                EXPECT_FALSE(l.text.contains(QLatin1String(mark))) << l.text.toStdString();
            }
        }
    }

    // Starts a worker with the fixture's parameters (change them first).
    CFileTransThread& Make(std::vector<CFileCmd> cmds = {}) {
        worker_ = std::make_unique<CFileTransThread>(&owner_, lib_, sleeper_.Get());
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_TRUE(worker_->Start());
        worker_->SetParams(params_, dest_, cmds, temp_base_);
        return *worker_;
    }
    // Posts a message and waits for its reply.
    ReplyMsg Do(uint32_t message, uint32_t reply) {
        // Taken before the post, so an earlier reply with the same number is not mistaken for this
        // one.
        const size_t before = owner_.replies.size();
        EXPECT_TRUE(worker_->Post(message));
        const bool got = plat::msg::PumpUntil(
            [&] {
                for (size_t i = before; i < owner_.replies.size(); ++i)
                    if (owner_.replies[i].message == reply) return true;
                return false;
            },
            30000);
        // Not fatal: after a time-out the returned reply is an older one of that number, or
        // zeroes.
        EXPECT_TRUE(got) << "no reply " << reply;
        return owner_.Last(reply);
    }
    ReplyMsg Connect() { return Do(WM_FTT_CONNECT, WM_FTM_CONNECTED); }
    ReplyMsg Execute() { return Do(WM_FTT_EXECUTE, WM_FTM_EXECUTED); }

    std::vector<LogLine> Log() const {
        QFile f(log_path_);
        std::vector<LogLine> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // Drops the empty piece after the final line break. A message that itself contains
            // tabs is split too, so fields 4 onwards are joined again: S, three fields, "a", "b"
            // gives level S and text "a", tab, "b".
            if (fields.size() < 5) continue;
            out.push_back({fields[0].toLatin1().at(0), fields.mid(4).join(QLatin1Char('\t'))});
        }
        return out;
    }
    bool Logged(char level, const QString& text) const {
        for (const LogLine& l : Log())
            if (l.level == level && l.text == text) return true;
        return false;
    }
    // Matches by prefix, so a line with a result code appended still counts.
    int LoggedCount(const QString& prefix) const {
        int n = 0;
        for (const LogLine& l : Log())
            if (l.text.startsWith(prefix)) ++n;
        return n;
    }
    QString LogDump() const {
        QString out;
        for (const LogLine& l : Log())
            out += QLatin1Char(l.level) + QStringLiteral(" ") + l.text + QLatin1Char('\n');
        return out;
    }

    static CFileCmd Cmd(int kind, const QString& remote, const QString& local = {},
                        const QString& new_name = {}) {
        CFileCmd c;
        c.kind = kind;
        c.remote_file_name = remote;
        c.local_file_name = local;
        c.new_file = new_name;
        return c;
    }

    // Members are destroyed from the bottom up: the worker goes before the sleeper, library and
    // owner it uses, and the log writer before the directory that holds its file. Keep this order
    // when adding members.
    QTemporaryDir dir_;
    QString log_path_;
    QString temp_base_;
    QString recv_dir_;
    CommLogWriter writer_;
    TestOwner owner_;
    FakeLinkLibrary lib_;
    RecordingSleeper sleeper_;
    TransParams params_;
    TransDestination dest_;
    std::unique_ptr<CFileTransThread> worker_;  // destroyed first (declared last)
};

}  // namespace hxr::transfer::testing
