// The send-to-folder dialog: the model's decisions and the real window closing on them.
#include "transfer/screens/dialogs/send_folder_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/codepage.h"
#include "transfer/screens/model/send_folder_dialog_model.h"
#include "transfer_dialogs/dialog_test_support.h"

namespace hxr::transfer {
namespace {

using test::ScriptedBoxes;
using test::WhenModal;

// Tests the send-to-folder dialog on two levels: the model alone, with a spy on its Finished
// signal, and the real window run on that model. The model keeps the typed text, the cleaned
// folder and a result that stays kOpen until the dialog is over. Run returns only once the window
// has closed, so the window tests set up their WhenModal action before calling it, and the action
// types and clicks while Run is in progress.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The code page decides the row with "한", which CP932 can't hold and the dialog therefore refuses.
class SendFolderDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::cp::SetWireCp("CP932"); }
    void TearDown() override { plat::cp::SetWireCp(""); }
};

TEST_F(SendFolderDialogTest, SendAcceptsEmptyAndCleanedNamesAndRefusesOthersWith7107) {
    struct {
        const char* text;
        bool finished;
        const char* folder;
    } rows[] = {
        {"", true, ""},        {"new", true, "new"}, {"a/b//", true, "a\\b"},
        {"\\root", false, ""}, {"/root", false, ""}, {"a|b", false, ""},
        {" lead", false, ""},  {"한", false, ""},    {"..", false, ""},
    };
    for (const auto& r : rows) {
        ScriptedBoxes boxes;
        // Only refused rows queue a message; an accepted name is to finish without a box.
        if (!r.finished) boxes.ExpectText(7107);
        CSelectDirDlgModel model;
        QSignalSpy finished(&model, &CSelectDirDlgModel::Finished);
        model.SetText(U(r.text));
        EXPECT_EQ(model.Send(), r.finished) << r.text;
        // A refused name leaves the model open, with an empty folder and no signal, so the user
        // can correct the text and send again.
        EXPECT_EQ(model.result(),
                  r.finished ? CSelectDirDlgModel::kSend : CSelectDirDlgModel::kOpen);
        EXPECT_EQ(model.folder(), U(r.folder)) << r.text;
        EXPECT_EQ(model.text(), U(r.text));  // as typed
        EXPECT_EQ(finished.count(), r.finished ? 1 : 0);
    }
}

TEST_F(SendFolderDialogTest, TheCloseMessageFinishesItAsCancelledOnce) {
    CSelectDirDlgModel model;
    QSignalSpy finished(&model, &CSelectDirDlgModel::Finished);
    // Some other message number, which must leave the dialog open.
    model.OnMessage(5748);
    EXPECT_EQ(model.result(), CSelectDirDlgModel::kOpen);
    model.OnMessage(kMsgCloseSendFolderDialog);
    // The repeated message must not emit Finished a second time; the count below stays at 1.
    model.OnMessage(kMsgCloseSendFolderDialog);
    model.SetText(U("late"));
    EXPECT_TRUE(model.Send());  // already over: nothing changes
    EXPECT_EQ(model.result(), CSelectDirDlgModel::kCancel);
    EXPECT_EQ(model.folder(), QString());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), CSelectDirDlgModel::kCancel);
}

TEST_F(SendFolderDialogTest, TheWindowStaysOnARefusedNameAndClosesWithTheFolder) {
    CSelectDirDlgModel model;
    QtSendFolderDialogRunner runner(nullptr);
    ScriptedBoxes boxes;
    boxes.ExpectText(7107);
    QString caption, label_name;
    bool stayed = false;
    // Runs inside Run below. The refused attempt has to come first, since the accepted one closes
    // the window.
    WhenModal act([&](QWidget* w) {
        caption = w->windowTitle();
        // The widgets are found by object name, so these strings must match the names the dialog
        // gives its controls.
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("1119"));
        auto* send = w->findChild<QPushButton*>(QStringLiteral("1"));
        ASSERT_TRUE(edit && send);
        label_name = edit->accessibleName();
        QTest::keyClicks(edit, QStringLiteral("\\bad"));
        QTest::mouseClick(send, Qt::LeftButton);
        // Read straight after the refused click, before the second attempt closes the window.
        stayed = w->isVisible();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("logs/2026/"));
        QTest::keyClick(edit, Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(runner.Run(model), CSelectDirDlgModel::kSend);
    // Shows that the action really ran; the checks on what it captured mean nothing otherwise.
    EXPECT_TRUE(act.Acted());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(caption, U("フォルダを指定して送信"));
    EXPECT_EQ(label_name, U("フォルダ："));
    // The typed "logs/2026/" comes back with a backslash and without its trailing separator.
    EXPECT_EQ(model.folder(), U("logs\\2026"));
}

TEST_F(SendFolderDialogTest, EscapeCancelsAndTheCloseMessageClosesAnOpenWindow) {
    {
        CSelectDirDlgModel model;
        QtSendFolderDialogRunner runner(nullptr);
        WhenModal act([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(runner.Run(model), CSelectDirDlgModel::kCancel);
        EXPECT_TRUE(act.Acted());
    }
    {
        // As the screen does when the link is cut while the dialog is up.
        CSelectDirDlgModel model;
        QtSendFolderDialogRunner runner(nullptr);
        WhenModal act([&](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("1119")), "typed");
            // Sent to the model, not the window: Run can return only if the window follows its
            // model.
            model.OnMessage(kMsgCloseSendFolderDialog);
        });
        EXPECT_EQ(runner.Run(model), CSelectDirDlgModel::kCancel);
        EXPECT_TRUE(act.Acted());
        // The text typed before the cut is dropped, not taken as the folder.
        EXPECT_EQ(model.folder(), QString());
    }
}

}  // namespace
}  // namespace hxr::transfer
