/*
 * Checks how the end of a log file is read back into entries. Most tests put chosen bytes into a
 * log in a temporary folder, call CommLogWriter::ReadTail through the fixture and compare the
 * resulting list with the expected one. They cover the cut in a long file, lines that are short,
 * garbled or in another encoding, and the round trip from Write to ReadTail. A file that cannot be
 * opened is tested apart, since the fixture's reader expects success.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "tests/transfer_log/log_test_support.h"
#include "transfer/core/comm_log_writer.h"

namespace hxr::transfer {
namespace {

using testing::U;

class ReadTailTest : public ::testing::Test {
  protected:
    // Replaces the whole file, so one test can call it for case after case. The QFile closes on
    // return, which flushes the bytes before Tail opens the same path.
    QString WriteFile(const QByteArray& bytes) {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path_;
    }
    QList<CommLogEntry> Tail() {
        QList<CommLogEntry> entries;
        EXPECT_TRUE(CommLogWriter::ReadTail(path_, entries));
        return entries;
    }
    QTemporaryDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    QString path_ = dir_.filePath(QStringLiteral("HxrTransfer.log"));
};

TEST_F(ReadTailTest, FiftyThousandBytes_OnlyLinesStartingAfterByte20000) {
    // Lines of changing length, numbered, until exactly 50000 bytes.
    QByteArray file;
    std::vector<qsizetype> starts;
    // A line here is at most 141 bytes, so the loop ends below 49841 and leaves at least 159 bytes
    // for the last line.
    for (int n = 0; file.size() < 50000 - 300; ++n) {
        starts.push_back(file.size());
        file += "S\t2024/03/05\t07:08:09\t00042\tline " + QByteArray::number(n) + ' ' +
                QByteArray(n % 97, 'x') + "(-315)\r\n";
    }
    starts.push_back(file.size());
    const QByteArray last_head = "D\t2024/03/05\t07:08:09\t04711\tlast ";
    // The filler takes what remains after the head and the two bytes of the line end, which brings
    // the file to exactly 50000.
    file += last_head + QByteArray(50000 - file.size() - last_head.size() - 2, 'y') + "\r\n";
    ASSERT_EQ(file.size(), 50000);
    WriteFile(file);

    const QList<CommLogEntry> entries = Tail();
    std::vector<int> expected;
    for (size_t n = 0; n < starts.size(); ++n) {
        // The tail is 30000 bytes, and 50000 - 30000 = 20000. The line that the cut falls into
        // starts before that offset and is not expected.
        if (starts[n] > 20000) expected.push_back(static_cast<int>(n));
    }
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(expected.size()));
    // Stops one short because the last expected line has its own form and is checked below.
    for (size_t i = 0; i + 1 < expected.size(); ++i) {
        EXPECT_TRUE(entries[i].text.startsWith(QStringLiteral("line %1 ").arg(expected[i])));
        EXPECT_TRUE(entries[i].text.endsWith(QStringLiteral("(-315)")));
    }
    EXPECT_EQ(entries.back().level, 'D');
    EXPECT_EQ(entries.back().id, QStringLiteral("04711"));
}

TEST_F(ReadTailTest, ShortFile_AllLinesFromTheStart) {
    // The file is shorter than the tail, so there is no partial first line to drop. The last line
    // counts although it has no line end.
    WriteFile(
        "S\t2024/03/05\t07:08:09\t00000\t開始\r\n"
        "D\t2024/03/05\t07:08:10\t04711\tfailed(-315)\r\n"
        "S\t2024/03/05\t07:08:11\t00000\tno line end");
    const QList<CommLogEntry> expected = {
        {'S', "2024/03/05", "07:08:09", "00000", U("開始")},
        {'D', "2024/03/05", "07:08:10", "04711", "failed(-315)"},
        {'S', "2024/03/05", "07:08:11", "00000", "no line end"},
    };
    EXPECT_EQ(Tail(), expected);
}

TEST_F(ReadTailTest, WrittenLines_ReadBackWithTheirCode) {
    {
        CommLogWriter writer(testing::FixedTime);
        ASSERT_TRUE(writer.Open(path_));
        // The file has no field of its own for the code, so -315 comes back as part of the text.
        // The second line passes no code and gets no suffix.
        writer.Write('D', 4711, U("取得失敗"), -315);
        writer.Write('S', 0, U("受信"));
    }
    const QList<CommLogEntry> expected = {
        {'D', "2024/03/05", "07:08:09", "04711", U("取得失敗(-315)")},
        {'S', "2024/03/05", "07:08:09", "00000", U("受信")},
    };
    EXPECT_EQ(Tail(), expected);
}

TEST_F(ReadTailTest, ShortAndGarbledLines_ReadAsFarAsTheyHaveTheForm) {
    struct Case {
        QByteArray line;
        CommLogEntry entry;
    };
    // The fields have fixed widths: one character of level, ten of date, eight of time, five of
    // id, with a tab after each. A line that merely ends early keeps its partial field, as
    // "2024/0" does. With "4711\tshort id" the tab comes one place too soon, so the id stays empty
    // and everything from 4711 on is text, tab included.
    const Case cases[] = {
        {"", {}},
        {"S", {'S', "", "", "", ""}},
        {"S\t2024/0", {'S', "2024/0", "", "", ""}},
        {"D\t2024/03/05\t07:08:09\t047", {'D', "2024/03/05", "07:08:09", "047", ""}},
        {"S\t2024/03/05\t07:08:09\t00000\t", {'S', "2024/03/05", "07:08:09", "00000", ""}},
        // No tab where one belongs: from there on the line is text.
        {QByteArray("x\0y", 3), {0, "", "", "", QString::fromLatin1("x\0y", 3)}},
        {"plain words without tabs", {0, "", "", "", "plain words without tabs"}},
        {"S\tfree text that goes on", {'S', "", "", "", "free text that goes on"}},
        {"D\t2024/03/05 07:08:09 x", {'D', "", "", "", "2024/03/05 07:08:09 x"}},
        {"S\t2024/03/05\t07:08:09\t4711\tshort id",
         {'S', "2024/03/05", "07:08:09", "", "4711\tshort id"}},
        // Not UTF-8: read in the wire code page (CP932 "接続").
        {"S\t2024/03/05\t07:08:09\t00000\t\x90\xda\x91\xb1",
         {'S', "2024/03/05", "07:08:09", "00000", U("接続")}},
    };
    for (const Case& c : cases) {
        WriteFile(c.line + "\r\n");
        const QList<CommLogEntry> entries = Tail();
        // An empty line still gives one entry, with all its fields empty.
        ASSERT_EQ(entries.size(), 1) << c.line.toStdString();
        EXPECT_EQ(entries[0], c.entry) << c.line.toStdString();
    }
}

TEST_F(ReadTailTest, BinaryTail_NeverCrashes) {
    QByteArray noise(40000, '\0');
    // 7919 is odd, so each run of 256 bytes holds every byte value once, line feeds, tabs and
    // zeros among them. The file is longer than the tail, so the cut falls into noise too.
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) & 0xff);
    WriteFile(noise);
    (void)Tail();
}

TEST(ReadTailOpenTest, MissingFile_IsFalse) {
    QList<CommLogEntry> entries;
    // The list must stay empty on failure, so a caller sees no leftover entries.
    EXPECT_FALSE(CommLogWriter::ReadTail(QStringLiteral("/nonexistent/HxrTransfer.log"), entries));
    EXPECT_TRUE(entries.isEmpty());
}

}  // namespace
}  // namespace hxr::transfer
