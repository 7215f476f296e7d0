// Whole lines only, whoever writes: threads of one process, and two processes on one file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <map>
#include <thread>
#include <vector>

#include "tests/transfer_log/log_test_support.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/comm_log_writer.h"

namespace hxr::transfer {
namespace {

using testing::Drain;
using testing::FixedTime;
using testing::ReadAll;
using testing::RecordingSink;

// Long enough that a torn write would show: "w<writer> n<number> " then a filler.
QString LineText(int writer, int number) {
    // Each あ takes three bytes in UTF-8, so the filler alone is 600 bytes. The text holds exactly
    // two spaces, which lets CheckWholeLines split it into three words.
    return QStringLiteral("w%1 n%2 ").arg(writer).arg(number) + QString(200, QChar(u'あ'));
}

// Every line of the file is a whole line of LineText; returns the numbers per writer, in order.
std::map<int, std::vector<int>> CheckWholeLines(const QByteArray& file) {
    std::map<int, std::vector<int>> numbers;
    const QByteArray filler = QString(200, QChar(u'あ')).toUtf8();
    const QList<QByteArray> lines = file.split('\n');
    // The file ends with a line end, so the last piece of the split is empty, and the loop below
    // stops before it.
    EXPECT_TRUE(lines.back().isEmpty());
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const CommLogEntry entry = ParseLogLine(line.chopped(line.endsWith('\r') ? 1 : 0));
        const QStringList words = entry.text.split(u' ');
        if (!line.endsWith("\r") || !line.startsWith("S\t2024/03/05\t07:08:09\t") ||
            words.size() != 3 || words[2].toUtf8() != filler) {
            // A torn line may split into fewer than three words, so it is left out before words[1]
            // is read.
            ADD_FAILURE() << "torn line " << i << ": " << line.left(60).toStdString();
            continue;
        }
        // A text of "w3 n17 ..." adds 17 to the list of writer 3.
        numbers[words[0].mid(1).toInt()].push_back(words[1].mid(1).toInt());
    }
    return numbers;
}

void ExpectAllInOrder(const std::map<int, std::vector<int>>& numbers, int writers, int lines) {
    ASSERT_EQ(static_cast<int>(numbers.size()), writers);
    for (const auto& [writer, got] : numbers) {
        // The size must be right before got[n] is indexed. Together with got[n] == n it rules out
        // lost, doubled and swapped lines.
        ASSERT_EQ(static_cast<int>(got.size()), lines) << "writer " << writer;
        for (int n = 0; n < lines; ++n) EXPECT_EQ(got[n], n) << "writer " << writer;
    }
}

TEST(CommLogConcurrencyTest, ManyThreads_WholeLinesInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HxrTransfer.log"));
    CommLogWriter writer(FixedTime);
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Install());
    RecordingSink view;
    writer.SetLogView(&view);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // The id carries the thread number: an entry with id 1003 came from thread 3.
            for (int n = 0; n < kLines; ++n) LogWrite('S', 1000 + t, LineText(t, n));
        });
    }
    // This thread runs no event loop before Drain, so the view's entries stay queued while the
    // writers work.
    for (std::thread& thread : threads) thread.join();
    ExpectAllInOrder(CheckWholeLines(ReadAll(path)), kThreads, kLines);

    // The view gets every line too, in the file's order.
    Drain();
    ASSERT_EQ(view.entries.size(), static_cast<size_t>(kThreads * kLines));
    std::map<int, int> next;
    for (const CommLogEntry& entry : view.entries) {
        const int t = entry.id.toInt() - 1000;
        // next[t] starts at 0 and counts up per thread: the threads may interleave freely, but
        // each one's own lines must keep their order.
        EXPECT_EQ(entry.text, LineText(t, next[t]++));
    }
}

TEST(CommLogConcurrencyTest, TwoProcesses_WholeLines) {
    constexpr int kLines = 2000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HxrTransfer.log"));
    const auto write_lines = [&path](int writer_number) {
        // Built inside the lambda, so after the fork: each process opens the file for itself
        // instead of sharing one inherited descriptor.
        CommLogWriter writer(FixedTime);
        if (!writer.Open(path)) return false;
        for (int n = 0; n < kLines; ++n) writer.Write('S', 0, LineText(writer_number, n));
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit runs no destructors. A normal return would let the child's copy of dir delete the
    // folder while the parent still writes there, and would run the remaining tests twice.
    if (child == 0) ::_exit(write_lines(1) ? 0 : 1);
    EXPECT_TRUE(write_lines(0));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal must stop
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectAllInOrder(CheckWholeLines(ReadAll(path)), 2, kLines);
}

}  // namespace
}  // namespace hxr::transfer
