// The command editor: the model's rules, then the real dialog on the offscreen platform.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/codepage.h"
#include "transfer/screens/dialogs/command_editor_dialog.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/model/command_editor_model.h"
#include "transfer_dialogs/dialog_test_support.h"

namespace hxr::transfer {
namespace {

using test::ScriptedBoxes;
using test::TempTree;
using test::WhenModal;
using Model = CInputFileNameDlgModel;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The texts are copied into QStrings, so callers may pass c_str() of a temporary string. The type
// comes first, then the PC name, the terminal name and the new name.
CFileCmd Command(int kind, const char* pc, const char* terminal, const char* renamed = "") {
    CFileCmd c;
    c.kind = kind;
    c.local_file_name = U(pc);
    c.remote_file_name = U(terminal);
    c.new_file = U(renamed);
    return c;
}

class CommandEditorTest : public ::testing::Test {
  protected:
    // Name lengths are counted in bytes of this code page and characters it lacks are refused, so
    // the expected messages below hold only with CP932 set.
    void SetUp() override { plat::cp::SetWireCp("CP932"); }
    void TearDown() override { plat::cp::SetWireCp(""); }

    // Both folders are really created, because the model's browse folder and the names below it
    // are compared with paths on disk.
    Model::Folders Folders(bool send_sub = false, bool receive_sub = false) const {
        return {tree.MakeDir("send"), tree.MakeDir("recv"), send_sub, receive_sub};
    }

    TempTree tree;
};

TEST_F(CommandEditorTest, EachTypeShowsItsControlsAndArrow) {
    struct {
        int type;
        bool terminal, pc, renamed, arrow, browse;
        const char* arrow_text;
    } rows[] = {
        {kCmdSend, true, true, false, true, true, "↑"},
        {kCmdReceive, true, true, false, true, true, "↓"},
        {kCmdRename, true, false, true, true, false, "↓"},
        {kCmdDelete, true, false, false, false, false, ""},
    };
    // One model goes through all rows, so each SetType must also undo what the type before it
    // showed.
    Model model(Folders());
    for (const auto& r : rows) {
        model.SetType(r.type);
        const Model::Shown s = model.shown();
        EXPECT_EQ(s.terminal_name, r.terminal) << r.type;
        EXPECT_EQ(s.pc_name, r.pc) << r.type;
        EXPECT_EQ(s.new_name, r.renamed) << r.type;
        EXPECT_EQ(s.arrow, r.arrow) << r.type;
        EXPECT_EQ(s.browse, r.browse) << r.type;
        EXPECT_EQ(model.ArrowText(), U(r.arrow_text)) << r.type;
    }
    // The loop ended on the delete type, which is why that is the type expected to remain.
    model.SetType(7);
    EXPECT_EQ(model.type(), kCmdDelete);  // not a type of the editor: unchanged
}

TEST_F(CommandEditorTest, OkChecksEachTypeInOrderAndLeavesTheFieldsAsTyped) {
    // The limit is 255 bytes: a backslash plus 255 letters makes 256 and gives 7026, while 255
    // letters alone pass. 128 kana of two bytes each also make 256. Rows with two faults fix the
    // order of the checks, since only the first fault may be reported. For a rename the length
    // limit applies to the new name; a terminal name of 256 letters gives 61222 instead. A delete
    // accepts wildcards.
    struct {
        CFileCmd command;
        int message;  // 0: accepted
    } rows[] = {
        {Command(kCmdSend, "a.txt", "\\a.txt"), 0},
        {Command(kCmdSend, "", "\\a.txt"), 7005},
        {Command(kCmdSend, "a.txt", ""), 7005},
        {Command(kCmdSend, "a.txt", ("\\" + std::string(255, 'a')).c_str()), 7026},
        {Command(kCmdSend, "a.txt", std::string(255, 'a').c_str()), 0},
        {Command(kCmdSend, "a.txt", QString(128, QChar(0x3042)).toUtf8().constData()),
         7026},  // 256 bytes
        {Command(kCmdSend, "a.txt", "\\dir\\"), 7024},
        {Command(kCmdSend, "a.txt", "\\dir/"), 7024},  // "/" became "\" first
        {Command(kCmdSend, "a.txt", "\\a?.txt"), 61222},
        {Command(kCmdSend, "a.txt", "\\한"), 61222},
        {Command(kCmdSend, "a?.txt", "\\dir\\"), 7024},  // terminal name first
        {Command(kCmdSend, "a?.txt", "\\a.txt"), 61222},
        {Command(kCmdReceive, "sub/", "\\a.txt"), 7024},
        {Command(kCmdReceive, "..\\x", "\\a.txt"), 61222},
        {Command(kCmdRename, "", "\\a.txt", "\\b.txt"), 0},
        {Command(kCmdRename, "", "\\a.txt", ""), 7005},
        {Command(kCmdRename, "", "", "\\b.txt"), 7005},
        {Command(kCmdRename, "", "\\a.txt", std::string(256, 'b').c_str()), 7026},
        {Command(kCmdRename, "", std::string(256, 'a').c_str(), "\\b"), 61222},
        {Command(kCmdRename, "", "\\a?", "\\b\\"), 7024},  // the new name first
        {Command(kCmdRename, "", "\\a?", "\\b"), 61222},
        {Command(kCmdDelete, "", "\\a.txt"), 0},
        {Command(kCmdDelete, "", "\\a?*|"), 0},  // no further check
        {Command(kCmdDelete, "", ""), 7005},
        {Command(kCmdDelete, "", std::string(256, 'a').c_str()), 7026},
    };
    // Each row has its own boxes and model. When the boxes go out of scope they fail the row if an
    // expected message never came or another one did.
    for (const auto& r : rows) {
        ScriptedBoxes boxes;
        // The answer must be queued before Accept, which shows the box and takes the reply within
        // the call.
        if (r.message) boxes.ExpectText(r.message);
        Model model(Folders());
        model.Load(r.command);
        EXPECT_EQ(model.Accept(), r.message == 0) << r.command.remote_file_name.toStdString();
        EXPECT_EQ(boxes.Count(), r.message ? 1 : 0);
        if (r.message) {
            // A refused command keeps its text unchanged: "\dir/" is checked as "\dir\", but the
            // field must still hold the slash the user typed.
            EXPECT_EQ(model.terminal_name(), r.command.remote_file_name);
            EXPECT_EQ(model.pc_name(), r.command.local_file_name);
            EXPECT_EQ(model.new_name(), r.command.new_file);
        }
    }
}

TEST_F(CommandEditorTest, TheLengthMessageBeginsWithALineBreak) {
    ScriptedBoxes boxes;
    boxes.ExpectText(7026);
    Model model(Folders());
    model.Load(Command(kCmdDelete, "", std::string(300, 'a').c_str()));
    EXPECT_FALSE(model.Accept());
    // Stops here if no box was shown, as the next line reads the first entry of the list.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.face.Shown()[0].text, U("\n端末のファイル名は半角で最大255文字です。"));
}

TEST_F(CommandEditorTest, SlashesAreStoredAsBackslashesAndUnusedNamesCleared) {
    // The right-hand command is what must be stored. A send or receive drops the new name, a
    // rename drops the PC name and a delete drops both. The delete row also shows that a closing
    // backslash is allowed there: "/d/" becomes "\d\".
    struct {
        CFileCmd command;
        CFileCmd stored;
    } rows[] = {
        {Command(kCmdSend, "sub/a.txt", "/dir/a.txt", "stale"),
         Command(kCmdSend, "sub\\a.txt", "\\dir\\a.txt")},
        {Command(kCmdReceive, "b.txt", "/b.txt", "stale"),
         Command(kCmdReceive, "b.txt", "\\b.txt")},
        {Command(kCmdRename, "stale", "/a", "/b"), Command(kCmdRename, "", "\\a", "\\b")},
        {Command(kCmdDelete, "stale", "/d/", "stale"), Command(kCmdDelete, "", "\\d\\")},
    };
    for (const auto& r : rows) {
        Model model(Folders());
        model.Load(r.command);
        ASSERT_TRUE(model.Accept());
        // The target starts with the old texts and an invalid type, so a field that StoreInto
        // fails to write, or to clear, shows up as a difference.
        CFileCmd out = r.command;
        out.kind = -1;
        model.StoreInto(out);
        EXPECT_EQ(out.kind, r.stored.kind);
        EXPECT_EQ(out.local_file_name, r.stored.local_file_name);
        EXPECT_EQ(out.remote_file_name, r.stored.remote_file_name);
        EXPECT_EQ(out.new_file, r.stored.new_file);
    }
}

TEST_F(CommandEditorTest, ChosenFilesBecomeNamesBelowTheFolder) {
    tree.MakeFile("send/prog.MOT");
    tree.MakeFile("send/T001/tool.xho");
    tree.MakeFile("send/deep/er/data.csv");
    tree.MakeFile("recv/T002/in.mot");
    // Differs from "send" only in case. On a case-sensitive file system it is another folder, so a
    // file in it must be refused as outside the send folder.
    tree.MakeFile("Send/case.txt");
    tree.MakeFile("elsewhere/x.txt");
    // With the subfolder option off, "send/T001/tool.xho" gives "T001\tool.xho"; with it on, the
    // T001 part is left out and "tool.xho" remains. For a send, an empty terminal name is filled
    // from the PC name, with .MOT and .xho turned into .APP and .csv kept; a receive keeps .mot. A
    // terminal name already present, as in "\keep", is not replaced. On a refusal "old" stays and
    // the terminal name remains empty.
    struct {
        int type;
        bool subfolder;
        const char* chosen;
        const char* terminal_before;
        int message;
        const char* pc;
        const char* terminal;
    } rows[] = {
        {kCmdSend, false, "send/prog.MOT", "", 0, "prog.MOT", "\\prog.APP"},
        {kCmdSend, false, "send/deep/er/data.csv", "", 0, "deep\\er\\data.csv",
         "\\deep\\er\\data.csv"},
        {kCmdSend, true, "send/T001/tool.xho", "", 0, "tool.xho", "\\tool.APP"},
        {kCmdSend, false, "send/T001/tool.xho", "\\keep", 0, "T001\\tool.xho", "\\keep"},
        {kCmdReceive, true, "recv/T002/in.mot", "", 0, "in.mot", "\\in.mot"},
        {kCmdSend, false, "elsewhere/x.txt", "", 7101, "old", ""},
        {kCmdSend, false, "Send/case.txt", "", 7101, "old", ""},
        {kCmdReceive, false, "send/prog.MOT", "", 7102, "old", ""},
    };
    for (const auto& r : rows) {
        ScriptedBoxes boxes;
        if (r.message) boxes.ExpectText(r.message);
        // The option is switched on only for the direction of the row, so a model that read the
        // flag of the other direction would give the wrong name.
        Model model(
            Folders(r.type == kCmdSend && r.subfolder, r.type == kCmdReceive && r.subfolder));
        model.Load(Command(r.type, "old", r.terminal_before));
        // The folder offered for browsing follows the type: the send folder for a send, the
        // receive folder for a receive.
        EXPECT_EQ(model.BrowseFolder(), tree.Path(r.type == kCmdSend ? "send" : "recv"));
        EXPECT_EQ(model.ChooseFile(tree.Path(U(r.chosen))), r.message == 0) << r.chosen;
        EXPECT_EQ(model.pc_name(), U(r.pc)) << r.chosen;
        EXPECT_EQ(model.terminal_name(), U(r.terminal)) << r.chosen;
    }
}

// The dialog gives its controls their numeric id as object name, which is how the tests reach
// them. The type must match too: a label with the right number is not found as a line edit.
template <typename T>
T* Find(QWidget& dialog, int id) {
    auto* w = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

TEST_F(CommandEditorTest, TheDialogShowsAStoredRenameAndFollowsTheType) {
    Model model(Folders());
    model.Load(Command(kCmdRename, "", "\\old.txt", "\\new.txt"));
    CInputFileNameDlg dialog(model, nullptr);
    // Child controls count as visible only while their window is shown, so the visibility checks
    // need the dialog on screen.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The ids used in these tests are 1132 for the type list, 1135 for the terminal name, 1137 for
    // the PC name, 1138 for the new name, 1118 for the browse button and 1140 for the arrow.
    auto* type = Find<QComboBox>(dialog, 1132);
    EXPECT_EQ(dialog.windowTitle(), ApplicationTitle());
    EXPECT_EQ(type->count(), 4);
    EXPECT_EQ(type->itemText(2), U("ファイル名変更"));
    // The position in the list is also the type number, so reordering the entries would change
    // which command is stored.
    EXPECT_EQ(type->currentIndex(), kCmdRename);
    EXPECT_EQ(Find<QLineEdit>(dialog, 1135)->text(), U("\\old.txt"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1138)->text(), U("\\new.txt"));
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1138)->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(dialog, 1137)->isVisible());
    EXPECT_FALSE(Find<QPushButton>(dialog, 1118)->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, 1140)->text(), U("↓"));
    // maxLength counts characters, not bytes. 128 kana fit into the field although they need 256
    // bytes, so the model's own length check is still needed.
    EXPECT_EQ(Find<QLineEdit>(dialog, 1135)->maxLength(), 255);
    EXPECT_EQ(Find<QLineEdit>(dialog, 1137)->maxLength(), 260);
    EXPECT_EQ(Find<QLineEdit>(dialog, 1138)->maxLength(), 255);

    // Typed text survives a change of type.
    Find<QLineEdit>(dialog, 1135)->setText(U("\\typed"));
    // Changing the list works through the dialog's handler, which must pass the typed text to the
    // model and then switch the controls; the model is read straight after, without OK being
    // pressed.
    type->setCurrentIndex(kCmdSend);
    EXPECT_EQ(model.type(), kCmdSend);
    EXPECT_EQ(model.terminal_name(), U("\\typed"));
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1137)->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(dialog, 1138)->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, 1140)->text(), U("↑"));
    // A delete has one name only, so the arrow goes and the terminal name stays.
    type->setCurrentIndex(kCmdDelete);
    EXPECT_FALSE(Find<QLabel>(dialog, 1140)->isVisible());
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1135)->isVisible());
}

TEST_F(CommandEditorTest, OkStaysOpenOnAFailedCheckAndClosesWithTheStoredNames) {
    Model model(Folders());
    model.Load(Command(kCmdSend, "a.txt", "\\dir\\"));
    QtCommandEditorRunner runner(nullptr);
    ScriptedBoxes boxes;
    boxes.ExpectText(7024);
    // Shows that the action got past the first click, so the dialog was not closed by the refused
    // OK.
    bool second_step = false;
    // Has to be set up before Run, which does not return until the dialog is closed.
    WhenModal act([&](QWidget* w) {
        auto* ok = Find<QPushButton>(*w, 1);
        QTest::mouseClick(ok, Qt::LeftButton);  // 7024, stays open
        EXPECT_TRUE(w->isVisible());
        // The refused name is still there for the user to correct.
        EXPECT_EQ(Find<QLineEdit>(*w, 1135)->text(), U("\\dir\\"));
        Find<QLineEdit>(*w, 1135)->setText(U("/dir/a.txt"));
        Find<QLineEdit>(*w, 1137)->setText(U("sub/a.txt"));
        // Set before the click, because that click closes the dialog.
        second_step = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // True means the dialog was closed by an accepted OK. The names typed with "/" are then read
    // back from the model with backslashes.
    EXPECT_TRUE(runner.Run(model));
    EXPECT_TRUE(act.Acted() && second_step);
    CFileCmd out;
    model.StoreInto(out);
    EXPECT_EQ(out.kind, kCmdSend);
    EXPECT_EQ(out.remote_file_name, U("\\dir\\a.txt"));
    EXPECT_EQ(out.local_file_name, U("sub\\a.txt"));
}

TEST_F(CommandEditorTest, BrowseOpensInTheSendFolderAndFillsTheNames) {
    const QString chosen = tree.MakeFile("send/boot.mot");
    Model model(Folders());
    // Both names start empty, so the choice has to fill the terminal name as well as the PC name.
    model.Load(Command(kCmdSend, "", ""));
    CInputFileNameDlg dialog(model, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Filled while the file dialog is open and compared afterwards, when that dialog is already
    // gone.
    QString title, opened_on;
    QStringList filters;
    WhenModal act(
        [&](QWidget* w) {
            // The cast gives null if some other window came up, such as a message box, and the
            // action then ends before using it.
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            title = files->windowTitle();
            opened_on = files->directory().absolutePath();
            filters = files->nameFilters();
            files->selectFile(chosen);
            // accept is protected in QFileDialog, so it is called by name through the meta-object
            // system.
            QMetaObject::invokeMethod(files, "accept");
        },
        &dialog);
    // The file dialog runs inside this click, so the captured values and the filled fields can be
    // checked on the next lines.
    QTest::mouseClick(Find<QPushButton>(dialog, 1118), Qt::LeftButton);
    EXPECT_TRUE(act.Acted());
    EXPECT_EQ(title, U("ファイルの参照"));
    EXPECT_EQ(opened_on, tree.Path("send"));
    EXPECT_EQ(filters, QStringList{U("全てのファイル(*)")});
    EXPECT_EQ(Find<QLineEdit>(dialog, 1137)->text(), U("boot.mot"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1135)->text(), U("\\boot.APP"));
}

}  // namespace
}  // namespace hxr::transfer
