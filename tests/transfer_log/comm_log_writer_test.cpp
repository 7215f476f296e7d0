/*
 * Checks the log writer from both ends: the exact bytes it appends to the file and the entries it
 * hands to its views. Write puts the line into the file at once, but posts the entries, so a test
 * must call Drain before it looks at a RecordingSink. A successful Open has to come first, as a
 * disabled writer reaches neither file nor views. The later tests destroy or replace views and
 * writers while entries are still queued, and then follow the free function LogWrite to the one
 * installed writer. A fixed clock keeps date and time the same in each line.
 */
#include "transfer/core/comm_log_writer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "tests/transfer_log/log_test_support.h"
#include "transfer/core/comm_log.h"

namespace hxr::transfer {
namespace {

using testing::Drain;
using testing::FixedTime;
using testing::ReadAll;
using testing::RecordingSink;
using testing::U;

class CommLogWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(writer_.Open(path_));
    }
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("HxrTransfer.log"));
    // Declared last, so it is destroyed first, before dir_ removes the folder that holds its file.
    CommLogWriter writer_{FixedTime};
};

// One call of Write and the exact UTF-8 bytes it must add to the file. A code of 0 adds no suffix
// to the text.
struct LineCase {
    char level;
    int id;
    const char* text;
    int code;
    const char* line;
};

TEST_F(CommLogWriterTest, FixedClock_WritesExactLineBytes) {
    // The id column has five digits: 1234567 keeps its last five, 34567, and -1 comes out as
    // 99999. CR and LF each turn into one space, so "two\r\nlines" gets two spaces and one entry
    // stays one line.
    const LineCase cases[] = {
        {'S', 0, "待ち受け開始", 0, "S\t2024/03/05\t07:08:09\t00000\t待ち受け開始\r\n"},
        {'D', 4711, "hxcommConnect", -315,
         "D\t2024/03/05\t07:08:09\t04711\thxcommConnect(-315)\r\n"},
        {'D', 1234567, "x", 2, "D\t2024/03/05\t07:08:09\t34567\tx(2)\r\n"},
        {'S', 99999, "", 0, "S\t2024/03/05\t07:08:09\t99999\t\r\n"},
        {'S', -1, "a", 0, "S\t2024/03/05\t07:08:09\t99999\ta\r\n"},
        {'S', 0, "two\r\nlines", 0, "S\t2024/03/05\t07:08:09\t00000\ttwo  lines\r\n"},
    };
    QByteArray expected;
    for (const LineCase& c : cases) {
        writer_.Write(c.level, c.id, U(c.text), c.code);
        expected += c.line;
    }
    // The cases share one file, so comparing it whole also shows that nothing was written between
    // the lines.
    EXPECT_EQ(ReadAll(path_), expected);
}

TEST_F(CommLogWriterTest, WriteText_UsesTheNumberedTextWithIdZero) {
    writer_.WriteText(kLogDetail, 9088);
    EXPECT_EQ(ReadAll(path_), QByteArray("D\t2024/03/05\t07:08:09\t00000\t切断検出\r\n"));
}

TEST_F(CommLogWriterTest, Open_AppendsToWhatIsThere) {
    writer_.Write('S', 0, QStringLiteral("first"));
    // Both writers hold the same file open here, and the second one must neither empty it nor
    // write over the first line.
    CommLogWriter second(FixedTime);
    ASSERT_TRUE(second.Open(path_));
    second.Write('S', 0, QStringLiteral("second"));
    EXPECT_EQ(ReadAll(path_), QByteArray("S\t2024/03/05\t07:08:09\t00000\tfirst\r\n"
                                         "S\t2024/03/05\t07:08:09\t00000\tsecond\r\n"));
}

TEST_F(CommLogWriterTest, TruncatedFromOutside_NextLineStartsTheFile) {
    writer_.Write('S', 0, QStringLiteral("old line"));
    // The writer still has the file open. If it went on at its old offset, the new line would
    // follow a gap of zero bytes.
    ASSERT_TRUE(QFile::resize(path_, 0));
    writer_.Write('S', 0, QStringLiteral("new"));
    EXPECT_EQ(ReadAll(path_), QByteArray("S\t2024/03/05\t07:08:09\t00000\tnew\r\n"));
}

TEST(CommLogWriterOpenTest, UnopenableLog_DisablesTheWriter) {
    QTemporaryDir dir;
    CommLogWriter writer(FixedTime);
    RecordingSink log_view;
    RecordingSink main_view;
    writer.SetLogView(&log_view);
    writer.SetMainView(&main_view);
    // Open does not create a missing folder.
    EXPECT_FALSE(writer.Open(dir.filePath(QStringLiteral("missing/HxrTransfer.log"))));
    EXPECT_FALSE(writer.Open(dir.path()));  // a folder
    EXPECT_FALSE(writer.IsEnabled());
    // A disabled writer drops the line for the views as well as for the file, so both sinks stay
    // empty even after Drain.
    writer.Write('S', 0, QStringLiteral("lost"));
    Drain();
    EXPECT_TRUE(log_view.entries.empty());
    EXPECT_TRUE(main_view.entries.empty());
}

TEST(CommLogWriterOpenTest, FailedReopen_DisablesAnEnabledWriter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.log"));
    CommLogWriter writer(FixedTime);
    ASSERT_TRUE(writer.Open(path));
    // The writer does not fall back to a.log when the new path fails, so the next line must not
    // appear there.
    EXPECT_FALSE(writer.Open(dir.filePath(QStringLiteral("missing/b.log"))));
    writer.Write('S', 0, QStringLiteral("lost"));
    EXPECT_TRUE(ReadAll(path).isEmpty());
}

TEST_F(CommLogWriterTest, Entries_CarryTheFieldsWithoutTheCode) {
    RecordingSink log_view;
    RecordingSink main_view;
    writer_.SetLogView(&log_view);
    writer_.SetMainView(&main_view);
    // The file line ends in "(-315)", but the entries carry the bare text. FormatEchoLine builds
    // its line from an entry, so the code is absent there too.
    writer_.Write('D', 4711, QStringLiteral("hxcommGetFile"), -315);
    writer_.Write('S', 0, U("受信"));
    Drain();
    const std::vector<CommLogEntry> expected = {
        {'D', "2024/03/05", "07:08:09", "04711", "hxcommGetFile"},
        {'S', "2024/03/05", "07:08:09", "00000", U("受信")},
    };
    EXPECT_EQ(log_view.entries, expected);
    EXPECT_EQ(main_view.entries, expected);
    EXPECT_EQ(FormatEchoLine(main_view.entries[0]),
              QStringLiteral("D\t2024/03/05\t07:08:09\t04711\thxcommGetFile\r\n"));
}

TEST_F(CommLogWriterTest, NoLogView_LineGoesToTheFileAndTheMainViewOnly) {
    RecordingSink log_view;
    RecordingSink main_view;
    writer_.SetMainView(&main_view);
    writer_.Write('S', 0, QStringLiteral("before"));
    writer_.SetLogView(&log_view);  // a view registered later sees no earlier line
    Drain();
    EXPECT_TRUE(log_view.entries.empty());
    ASSERT_EQ(main_view.entries.size(), 1u);
    EXPECT_EQ(main_view.entries[0].text, QStringLiteral("before"));
    EXPECT_EQ(ReadAll(path_), QByteArray("S\t2024/03/05\t07:08:09\t00000\tbefore\r\n"));
}

TEST_F(CommLogWriterTest, ReplacedLogView_GetsNothingStillQueuedForIt) {
    RecordingSink old_view;
    RecordingSink new_view;
    writer_.SetLogView(&old_view);
    writer_.Write('S', 0, QStringLiteral("for the old view"));
    // The first entry is still queued, because no event loop has run since it was posted. Changing
    // the view drops it instead of passing it on to new_view.
    writer_.SetLogView(&new_view);
    writer_.Write('S', 0, QStringLiteral("for the new view"));
    Drain();
    EXPECT_TRUE(old_view.entries.empty());
    ASSERT_EQ(new_view.entries.size(), 1u);
    EXPECT_EQ(new_view.entries[0].text, QStringLiteral("for the new view"));

    writer_.Write('S', 0, QStringLiteral("queued when the view leaves"));
    // Detaching drops queued entries just as replacing does, so the count below stays at the one
    // entry delivered before.
    writer_.SetLogView(nullptr);
    writer_.Write('S', 0, QStringLiteral("for none"));
    Drain();
    EXPECT_EQ(new_view.entries.size(), 1u);
}

// Under the sanitizer build LeakSanitizer checks that the dropped entries are freed.
TEST_F(CommLogWriterTest, ViewDeletedBeforeDelivery_EntriesAreDropped) {
    // Held by pointer so that both views can be destroyed while 100 entries wait for each of them.
    auto log_view = std::make_unique<RecordingSink>();
    auto main_view = std::make_unique<RecordingSink>();
    writer_.SetLogView(log_view.get());
    writer_.SetMainView(main_view.get());
    for (int i = 0; i < 100; ++i) writer_.Write('S', i, QStringLiteral("queued %1").arg(i));
    log_view.reset();
    main_view.reset();
    // The views were not unregistered, so the writer has to notice by itself that they are gone.
    // The file still gets the line, which makes 100 + 1 = 101.
    writer_.Write('S', 0, QStringLiteral("after"));
    Drain();
    EXPECT_EQ(ReadAll(path_).count('\n'), 101);
}

TEST(CommLogWriterLifetimeTest, WriterDeletedBeforeDelivery_EntriesAreDropped) {
    QTemporaryDir dir;
    RecordingSink view;
    {
        // The sink outlives the writer and serves as both views, so 200 entries are queued when
        // the block ends. They must go with the writer.
        CommLogWriter writer(FixedTime);
        ASSERT_TRUE(writer.Open(dir.filePath(QStringLiteral("a.log"))));
        writer.SetLogView(&view);
        writer.SetMainView(&view);
        for (int i = 0; i < 100; ++i) writer.Write('S', i, QStringLiteral("queued %1").arg(i));
    }
    Drain();
    EXPECT_TRUE(view.entries.empty());
}

TEST(LogWriteTest, ForwardsOnlyToTheInstalledWriter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.log"));
    LogWrite('S', 0, QStringLiteral("no writer"));  // nothing, and no crash
    {
        CommLogWriter writer(FixedTime);
        ASSERT_TRUE(writer.Open(path));
        EXPECT_TRUE(writer.Install());
        CommLogWriter other(FixedTime);
        // The place is taken, and a refused Install leaves the first writer in it. Had the second
        // one taken over, the next line would be lost, as that writer has no file open.
        EXPECT_FALSE(other.Install());
        LogWrite('D', 4711, QStringLiteral("installed"), -315);
    }
    // The destructor of the installed writer gave up the place, so this call finds no writer and
    // the file keeps its single line.
    LogWrite('S', 0, QStringLiteral("writer gone"));
    EXPECT_EQ(ReadAll(path), QByteArray("D\t2024/03/05\t07:08:09\t04711\tinstalled(-315)\r\n"));
    CommLogWriter next(FixedTime);
    EXPECT_TRUE(next.Install());  // the place is free again
}

}  // namespace
}  // namespace hxr::transfer
