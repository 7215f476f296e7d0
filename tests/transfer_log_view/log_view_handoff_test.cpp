// The hand-over of entries between the log writer and the log view: an entry posted before a
// reload or a detach reaches the table once or not at all, lines written by other threads while
// the view reloads over and over are each shown exactly once, and a huge log is read only at its
// tail. Entries travel as copies; the sanitizer build checks that nothing is freed twice.
#include <gtest/gtest.h>

#include <QIODevice>
#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "transfer/core/comm_log_writer.h"
#include "transfer_log_view/log_view_fixture.h"

namespace hxr::transfer {
namespace {

using logview_test::Line;
using logview_test::LogViewTest;

TEST_F(LogViewTest, EntryPostedBeforeAReload_AppearsOnce) {
    WriteLog(Line('S', "old"));
    ShowLog();
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    // Written and posted, not delivered yet: then the view reloads, which reads it from the file.
    LogWrite(kLogSimple, 0, QStringLiteral("posted"));
    log_model().Reload();
    EXPECT_EQ(Column(), (QStringList{"old", "posted"}));
    Drain();
    EXPECT_EQ(Column(), (QStringList{"old", "posted"}));
    // The same through a radio click, which reloads as well.
    LogWrite(kLogSimple, 0, QStringLiteral("posted again"));
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    Drain();
    EXPECT_EQ(Column(), (QStringList{"old", "posted", "posted again"}));
}

TEST_F(LogViewTest, EntryPostedBeforeADetach_NeverArrives) {
    WriteLog(Line('S', "old"));
    ShowLog();
    LogWrite(kLogSimple, 0, QStringLiteral("posted"));
    view().ShowScreen(kScreenLauncher);
    Drain();
    EXPECT_EQ(Column(), QStringList{QStringLiteral("old")});
    // Still queued when the shell goes: the view and its screens go before the writer, which
    // drops the entry with its queue.
    ShowLog();
    LogWrite(kLogSimple, 0, QStringLiteral("queued at the end"));
}

TEST_F(LogViewTest, ReloadsWhileOtherThreadsWrite_EveryLineShownOnce) {
    WriteLog({});
    ShowLog();
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    constexpr int kThreads = 4;
    constexpr int kLines = 50;  // all of it stays within the tail and the live limit
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running] {
            for (int n = 0; n < kLines; ++n) {
                LogWrite(kLogDetail, 2000 + t, QStringLiteral("t%1 n%2").arg(t).arg(n));
                if (n % 8 == 0) std::this_thread::yield();
            }
            --running;
        });
    }
    int reloads = 0;
    while (running > 0 || reloads < 3) {
        log_model().Reload();
        ++reloads;
        QCoreApplication::processEvents();
    }
    for (std::thread& thread : threads) thread.join();
    Drain();
    // The table says what the file says, line by line.
    QList<CommLogEntry> file;
    ASSERT_TRUE(CommLogWriter::ReadTail(shell_->LogPath(), file));
    QStringList expected;
    for (const CommLogEntry& entry : file) expected.append(entry.text);
    ASSERT_EQ(expected.size(), kThreads * kLines);
    EXPECT_EQ(Column(), expected);
}

// A device of `size` bytes of log lines, made up as they are read, that counts what it hands out.
class CountingLog : public QIODevice {
  public:
    static constexpr qint64 kLineSize = 64;

    explicit CountingLog(qint64 size) : size_(size) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return size_; }
    bool isSequential() const override { return false; }
    qint64 bytes_read() const { return bytes_read_; }
    qint64 lowest_read() const { return lowest_; }

    // The line that starts at `offset` (a multiple of kLineSize).
    static QByteArray LineAt(qint64 offset) {
        QByteArray text = "line " + QByteArray::number(offset / kLineSize);
        QByteArray line = Line('S', text);
        line.insert(line.size() - 2, QByteArray(kLineSize - line.size(), '.'));
        return line;
    }

  protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 at = pos();
        const qint64 n = std::min(max, size_ - at);
        lowest_ = std::min(lowest_, at);
        for (qint64 i = 0; i < n; ++i) {
            const qint64 offset = at + i;
            data[i] =
                LineAt(offset - offset % kLineSize)[static_cast<qsizetype>(offset % kLineSize)];
        }
        bytes_read_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    qint64 size_;
    qint64 bytes_read_ = 0;
    qint64 lowest_ = std::numeric_limits<qint64>::max();
};

TEST(LogTailTest, GigabyteLog_ReadsOnlyItsTail) {
    constexpr qint64 kGiB = qint64(1) << 30;
    CountingLog log(kGiB);
    QList<CommLogEntry> entries;
    ASSERT_TRUE(CommLogWriter::ReadTail(log, entries));
    EXPECT_LE(log.bytes_read(), CommLogWriter::kTailBytes);
    EXPECT_GE(log.lowest_read(), kGiB - CommLogWriter::kTailBytes);
    // 30000 bytes hold 468 whole lines after the partial first one.
    ASSERT_EQ(entries.size(), CommLogWriter::kTailBytes / CountingLog::kLineSize);
    EXPECT_TRUE(entries.back().text.startsWith(
        QStringLiteral("line %1.").arg(kGiB / CountingLog::kLineSize - 1)));
    EXPECT_EQ(entries.back().level, 'S');
}

TEST_F(LogViewTest, SparseGigabyteLog_TheScreenShowsItsLastLines) {
    WriteLog({});
    ASSERT_TRUE(QFile::resize(shell_->LogPath(), qint64(1) << 30));  // sparse: no disk used
    {
        QFile file(shell_->LogPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\n" + Line('S', "one") + Line('D', "two") + Line('S', "three"));
    }
    ShowLog();
    EXPECT_EQ(Column(), (QStringList{"one", "three"}));
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    EXPECT_EQ(Column(), (QStringList{"one", "two", "three"}));
}

}  // namespace
}  // namespace hxr::transfer
