// The log view on its real widgets: placement, the tail it loads, its two modes, the live rows
// and their limit, bad lines, and the way back.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <array>
#include <thread>
#include <vector>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer_log_view/log_view_fixture.h"

namespace hxr::transfer {
namespace {

using logview_test::Line;
using logview_test::LogViewTest;

TEST_F(LogViewTest, EveryControlStandsAtItsPlace) {
    // The screen must be on show first, since isVisible is false for a widget whose parents are
    // hidden.
    ShowLog();
    struct Place {
        int id;
        QRect at;
    };
    // Positions are relative to each control's parent. Control 1049 surrounds the help box by one
    // pixel on each side: 29 = 30 - 1 and 722 = 720 + 2.
    const Place places[] = {
        {CLogViewDlg::kList, {30, 60, 650, 320}},
        {CLogViewDlg::kSimpleRadio, {690, 60, 70, 20}},
        {CLogViewDlg::kDetailedRadio, {690, 85, 70, 20}},
        {CLogViewDlg::kTopButton, {690, 3, 85, 27}},
        {1042, {30, 400, 160, 18}},
        {1049, {29, 429, 722, 107}},
        {HelpBox::kControlId, {30, 430, 720, 105}},
    };
    for (const Place& p : places) {
        QWidget* control = Control(kScreenLogView, p.id);
        ASSERT_NE(control, nullptr) << p.id;
        EXPECT_EQ(control->geometry(), p.at) << p.id;
        EXPECT_TRUE(control->isVisible()) << p.id;
    }
    EXPECT_EQ(log_screen().objectName(), QStringLiteral("177"));
    EXPECT_FALSE(log_screen().BackgroundPixmap().isNull());
    QTreeWidget& table = list();
    ASSERT_EQ(table.columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(table.headerItem()->text(column), Text(9800 + column));
        EXPECT_EQ(table.columnWidth(column), CLogViewDlg::kColumnWidths[column]);
    }
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(log_screen().radio(0).text(), TextId("D177.1179"));
    EXPECT_EQ(log_screen().radio(1).text(), TextId("D177.1180"));
    // The radio's index is the mode it selects.
    EXPECT_TRUE(log_screen().radio(0).isChecked());  // the mode starts simple
    EXPECT_EQ(log_model().mode(), CLogViewModel::kSimple);
    ImageButton& top = log_screen().top_button();
    EXPECT_EQ(top.FrameSize(), QSize(85, 27));
    EXPECT_EQ(top.text(), TextId("D177.1050"));
    EXPECT_EQ(Control<HelpBox>(kScreenLogView, HelpBox::kControlId)->toPlainText(), Text(4006));
    EXPECT_EQ(Control<ColorLabel>(kScreenLogView, 1042)->text(), TextId("D177.1042"));
}

TEST_F(LogViewTest, FiftyThousandByteLog_ShowsOnlyTheLinesAfterByte20000) {
    QByteArray log;
    QStringList expected;
    for (int n = 0; log.size() < 50000 - 100; ++n) {
        const QByteArray text = "line " + QByteArray::number(n) + ' ' + QByteArray(n % 53, 'x');
        // The line is not appended yet, so log.size() is the offset at which it will start. The
        // tail of 30000 bytes begins at 50000 - 30000 = 20000.
        if (log.size() > 20000) expected.append(QString::fromLatin1(text));
        // All lines are S lines, because the screen opens in the simple mode and would hide D
        // ones.
        log += Line('S', text);
    }
    const QByteArray last = "last ";
    // Line adds a line end, which is chopped off so that the filler can go in before it.
    const QByteArray head = Line('S', last).chopped(2);
    log += head + QByteArray(50000 - log.size() - head.size() - 2, 'y') + "\r\n";
    ASSERT_EQ(log.size(), 50000);
    // The expected text is what follows the last tab, without the two bytes of the line end.
    expected.append(QString::fromLatin1(log.mid(log.lastIndexOf('\t') + 1).chopped(2)));
    WriteLog(log);
    ShowLog();
    EXPECT_EQ(Column(), expected);
    EXPECT_TRUE(LastRowVisible());
}

TEST_F(LogViewTest, SimpleHidesDetailedLines_DetailedShowsThem) {
    WriteLog(Line('S', "s1") + Line('D', "d1", "04711") + Line('S', "s2") + Line('D', "d2"));
    ShowLog();
    EXPECT_EQ(Column(), (QStringList{"s1", "s2"}));
    // The click makes the view read the file again, which brings in the D lines it had left out.
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    EXPECT_EQ(log_model().mode(), CLogViewModel::kDetailed);
    EXPECT_EQ(Column(), (QStringList{"s1", "d1", "s2", "d2"}));
    // The columns are date, time, id and text, in that order. The level has no column, so the
    // tests tell S from D by the text.
    EXPECT_EQ(Column(2)[1], QStringLiteral("04711"));
    EXPECT_EQ(Column(0)[1], QStringLiteral("2024/03/05"));
    EXPECT_EQ(Column(1)[1], QStringLiteral("07:08:09"));
    // Back to simple: the file is read again and the D rows are gone.
    LogWrite(kLogDetail, 0, QStringLiteral("d3"));
    // The entry for d3 is still queued at this point. The reload finds the line in the file, and
    // the simple mode hides it.
    Click(&log_screen().radio(CLogViewModel::kSimple));
    Drain();
    EXPECT_EQ(Column(), (QStringList{"s1", "s2"}));
    // Live: the simple mode ignores D entries and appends S ones, the detailed mode both.
    LogWrite(kLogDetail, 0, QStringLiteral("d4"));
    LogWrite(kLogSimple, 0, QStringLiteral("s3"));
    Drain();
    EXPECT_EQ(Column(), (QStringList{"s1", "s2", "s3"}));
    // d3 and d4 did not show while the simple mode was on, but they are in the file, so the reload
    // puts them in their places: d4 before s3, as written.
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    LogWrite(kLogDetail, 0, QStringLiteral("d5"));
    Drain();
    EXPECT_EQ(Column(), (QStringList{"s1", "d1", "s2", "d2", "d3", "d4", "s3", "d5"}));
}

TEST_F(LogViewTest, BadLines_ShownAsFarAsTheyParse) {
    // The length is given because the zero byte would otherwise end the string after two bytes.
    const QByteArray binary("\x01\xff\x00\xfe\x80", 5);
    // Six lines, and all must show in the simple mode, which leaves out D lines alone. Those
    // without a tab after the first character have no level and are text from the start.
    WriteLog("short\r\n" + QByteArray("no tabs in this line at all\r\n") +
             "S\t2024/03/05\t07:0\r\n" + Line('S', "\x90\xda\x91\xb1") +  // CP932, not UTF-8
             binary + "\r\n" + Line('S', "after"));
    ShowLog();
    const QStringList content = Column();
    ASSERT_EQ(content.size(), 6);
    EXPECT_EQ(content[0], QStringLiteral("short"));
    EXPECT_EQ(content[1], QStringLiteral("no tabs in this line at all"));
    // The third line ends inside the time: the date is whole, the time is cut to "07:0", and the
    // text stays empty.
    EXPECT_EQ(Column(0)[2], QStringLiteral("2024/03/05"));
    EXPECT_EQ(Column(1)[2], QStringLiteral("07:0"));
    EXPECT_EQ(content[2], QString());
    EXPECT_EQ(content[3], QString::fromUtf8("接続"));
    // How the bytes are decoded is left open. The row must exist and show something.
    EXPECT_FALSE(content[4].isEmpty());
    EXPECT_EQ(content[5], QStringLiteral("after"));
}

// One starting size of the log and the row counts that follow from it.
struct LimitCase {
    int loaded;                // rows the reload showed
    std::array<int, 3> after;  // rows after each of three more entries
};

TEST_F(LogViewTest, PastThreeHundredRows_EachEntryRemovesExactlyOne) {
    // The limit applies to live entries, not to what a reload shows. From 299 the first entry
    // makes 300, and the next two each push one row out. A reload of 400 stays at 400, one out for
    // each one in. Those 400 lines take at most 37 bytes each, 14800 in all, so they fit into the
    // tail.
    const LimitCase cases[] = {
        {0, {1, 2, 3}}, {299, {300, 300, 300}}, {300, {300, 300, 300}}, {400, {400, 400, 400}}};
    for (const LimitCase& c : cases) {
        QByteArray log;
        for (int n = 0; n < c.loaded; ++n) log += Line('S', "old " + QByteArray::number(n));
        WriteLog(log);
        ShowLog();
        ASSERT_EQ(list().topLevelItemCount(), c.loaded);
        for (int n = 0; n < 3; ++n) {
            // An empty table has no first row to remember.
            const QString first = c.loaded > 0 ? Column().first() : QString();
            LogWrite(kLogSimple, 0, QStringLiteral("new %1").arg(n));
            Drain();
            ASSERT_EQ(list().topLevelItemCount(), c.after[static_cast<size_t>(n)])
                << c.loaded << " " << n;
            EXPECT_EQ(Column().last(), QStringLiteral("new %1").arg(n));
            // With 300 or more rows the oldest one goes, so the top row must differ after each
            // entry. The case of 299 is left out because its first entry removes nothing.
            if (c.loaded >= 300) {
                EXPECT_NE(Column().first(), first);
            }
            // The table has to follow the newest row, also when a row was removed at the top.
            EXPECT_TRUE(LastRowVisible());
        }
        // A D entry in the simple mode changes nothing.
        const QStringList before = Column();
        // The hidden entry must not push out a row either, which matters where the table is
        // already at its limit.
        LogWrite(kLogDetail, 0, QStringLiteral("hidden"));
        Drain();
        EXPECT_EQ(Column(), before);
        // Leaving the screen makes the next ShowLog load the file anew. Without it the table would
        // keep the rows of this case after WriteLog has replaced the log.
        view().ShowScreen(kScreenLauncher);
    }
}

TEST_F(LogViewTest, EntriesFromOtherThreads_EachArrivesOnceInOrder) {
    WriteLog({});
    ShowLog();
    // The threads alternate S and D lines, so only the detailed mode shows them all.
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    constexpr int kThreads = 4;
    // 4 * 40 = 160 rows stay under the limit of 300, so no row is pushed out before it is counted.
    constexpr int kLines = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int n = 0; n < kLines; ++n) {
                LogWrite(n % 2 ? kLogDetail : kLogSimple, 1000 + t,
                         QStringLiteral("t%1 n%2").arg(t).arg(n));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Joining ran no event loop, so the entries are delivered here, after the last thread has
    // ended.
    Drain();
    const QStringList rows = Column();
    ASSERT_EQ(rows.size(), kThreads * kLines);
    std::vector<int> next(kThreads, 0);
    for (const QString& row : rows) {
        const QStringList words = row.split(u' ');
        const int t = words[0].mid(1).toInt();
        // "t2 n7" must be the eighth row of thread 2. With the total checked above, this rules out
        // lost and doubled rows, while the threads may interleave in any way.
        EXPECT_EQ(words[1].mid(1).toInt(), next[static_cast<size_t>(t)]++) << row.toStdString();
    }
}

TEST_F(LogViewTest, Top_BackToTheLauncherWithoutAQuestion_AndDetached) {
    WriteLog(Line('S', "before"));
    ShowLog();
    Click(&log_screen().top_button());
    EXPECT_EQ(frame().CurrentScreen(), kScreenLauncher);
    EXPECT_EQ(view().ScreenIndex(), kScreenLauncher);
    EXPECT_EQ(Logged(9057), 1);
    EXPECT_TRUE(LogText().contains(QStringLiteral("D\t")));
    // The hidden screen is detached: the line goes to the file, and the table keeps its old rows
    // until it is shown again.
    LogWrite(kLogSimple, 0, QStringLiteral("while away"));
    Drain();
    EXPECT_EQ(Column(), QStringList{QStringLiteral("before")});
    // Shown again: loaded anew, with what was written meanwhile (9057 is a D line).
    ShowLog();
    EXPECT_EQ(Column(), (QStringList{"before", "while away"}));
}

}  // namespace
}  // namespace hxr::transfer
