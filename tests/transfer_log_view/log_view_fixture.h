// The log view inside the whole shell: its model and widget, a log file the test writes as it
// needs it, and readers of what the table shows.
#pragma once

#include <QFile>
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

#include "transfer/core/comm_log.h"
#include "transfer/screens/logview/log_view_screen.h"
#include "transfer/screens/model/log_view_model.h"
#include "transfer_listen_screen/listen_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer::logview_test {

// A whole line as the writer writes it.
inline QByteArray Line(char level, const QByteArray& text, const QByteArray& id = "00000") {
    return QByteArray(1, level) + "\t2024/03/05\t07:08:09\t" + id + '\t' + text + "\r\n";
}

// The shell with the listen screen's folders made; fixtures that need destinations make their
// own shell in SetUp.
class LogViewTest : public listen_test::ListenScreenTest {
  protected:
    void SetUp() override { MakeListen({}); }

    // Replaces the log's contents (the writer appends after them).
    void WriteLog(const QByteArray& bytes) {
        QFile file(shell_->LogPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void ShowLog() { view().ShowScreen(kScreenLogView); }

    CLogViewModel& log_model() {
        return static_cast<CLogViewModel&>(*view().Screen(kScreenLogView));
    }
    CLogViewDlg& log_screen() {
        return *static_cast<CLogViewDlg*>(frame().ScreenWidget(kScreenLogView));
    }
    QTreeWidget& list() { return log_screen().list(); }
    // Column `column` of every row the table shows; the model's rows must say the same.
    QStringList Column(int column = 3) {
        QStringList texts;
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            texts.append(list().topLevelItem(i)->text(column));
        }
        EXPECT_EQ(texts.size(), log_model().rows().size());
        return texts;
    }
    // Lets everything posted so far arrive.
    static void Drain() {
        view_test::ServeFor([] { return false; }, 100);
    }
    bool LastRowVisible() {
        if (list().topLevelItemCount() == 0) return true;
        const QRect last =
            list().visualItemRect(list().topLevelItem(list().topLevelItemCount() - 1));
        // Rows are wider than the table (the columns add up to 940 pixels): height only.
        return last.top() >= 0 && last.bottom() <= list().viewport()->rect().bottom();
    }
};

}  // namespace hxr::transfer::logview_test
