// The manual screen's logic on the real view, controller and workers, over the folder terminal:
// listing and navigation, the three queues, the questions, renames and deletes on both sides,
// the PC folder, failures and the faults mended here.
#include <sys/stat.h>

#include "transfer/core/name_checks.h"
#include "transfer/core/texts.h"
#include "transfer_manual_screen/manual_fixture.h"

namespace hxr::transfer::manual_test {
namespace {

using PcList = QStringList;

// Checks the manual screen's model by its effects: files are laid out in the "term" and "pc"
// folders, the view is started and usually connected, and the model is driven as the screen would
// drive it. Requests run in workers, so a test calls Settle before it looks at files and lists,
// and leaves it out where it claims that nothing was started. Message boxes are scripted before
// the action that raises them, and the folder dialog takes its answers from dialog_. The call
// counts of the folder terminal show whether a request went out at all, which the files alone
// could not tell.
TEST_F(ManualModelTest, ListsFoldersFirstIgnoringCaseWithTheParentItemFirst) {
    ASSERT_TRUE(WriteFile(Term("b.txt"), "b"));
    ASSERT_TRUE(WriteFile(Term("A.txt"), "a"));
    ASSERT_TRUE(WriteFile(Term("zeta/inner.txt"), "z"));
    ASSERT_TRUE(WriteFile(Term("Alpha/x.txt"), "x"));
    // This name exists in the listing alone, not on disk. It sorts after "b.txt" because '.' comes
    // before 'e'.
    terminal_->AddListed(QStringLiteral("bell\x07.txt"));
    Start();
    EXPECT_FALSE(model().terminal_list_enabled());
    Connect();
    EXPECT_EQ(model().terminal_folder(), QStringLiteral("\\"));
    // Folder names carry a trailing backslash and precede the files, so "zeta\" stands before
    // "A.txt". The first item is Text(8501) at the root and Text(8500) below it. The names keep
    // the raw control character, while the shown items replace it.
    EXPECT_EQ(model().terminal_names(),
              (QStringList{Text(8501), "Alpha\\", "zeta\\", "A.txt", "b.txt", "bell\x07.txt"}));
    // Shown escaped, never interpreted.
    EXPECT_EQ(model().terminal_items().last(), QStringLiteral("bell\u2407.txt"));
    EXPECT_TRUE(model().terminal_list_enabled());
    EXPECT_TRUE(model().disconnect_visible());
    // While connected, the destination can no longer be changed.
    EXPECT_FALSE(model().destination_enabled());
}

TEST_F(ManualModelTest, EntersFoldersAndGoesBackUpToTheRootAndNoFurther) {
    ASSERT_TRUE(WriteFile(Term("sub/deep/f.txt"), "f"));
    Start();
    Connect();
    // The trailing backslash is part of the name; without it Row would find nothing and select row
    // -1.
    Select(ManualList::kTerminal, {"sub\\"});
    model().OpenTerminalItem();
    Settle();
    EXPECT_EQ(model().terminal_folder(), QStringLiteral("\\sub\\"));
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8500), "deep\\"}));
    // After a folder is entered the selection rests on row 0, the way back up.
    EXPECT_EQ(model().selection(ManualList::kTerminal), std::vector<int>{0});

    Select(ManualList::kTerminal, {"deep\\"});
    model().OpenTerminalItem();
    Settle();
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8500), "f.txt"}));
    // A file item is no way anywhere.
    Select(ManualList::kTerminal, {"f.txt"});
    model().OpenTerminalItem();
    // Checked without Settle, since opening a file item starts no request to wait for.
    EXPECT_EQ(model().terminal_folder(), QStringLiteral("\\sub\\deep\\"));

    // The first item and Backspace both lead to the parent.
    model().SetSelection(ManualList::kTerminal, {0});
    model().OpenTerminalItem();
    Settle();
    EXPECT_EQ(model().terminal_folder(), QStringLiteral("\\sub\\"));
    model().TerminalFolderUp();
    Settle();
    EXPECT_EQ(model().terminal_folder(), QStringLiteral("\\"));
    // The count is taken just before the extra step up. FindFile counts every attempt, so an equal
    // count afterwards proves that no listing was asked for at the root.
    const int lists = terminal_->Calls("list");
    model().TerminalFolderUp();
    EXPECT_TRUE(model().transfer_controls_active());
    EXPECT_EQ(terminal_->Calls("list"), lists);
}

TEST_F(ManualModelTest, SendsTheSelectedFilesOneAfterTheOtherThenListsAgain) {
    ASSERT_TRUE(WriteFile(Pc("one.txt"), "first file"));
    // The content is larger than 64 KiB and made of the byte that also serves as the terminal's
    // path separator, so the copy must be binary and complete.
    ASSERT_TRUE(WriteFile(Pc("two.bin"), QByteArray(70000, '\x5c')));
    ASSERT_TRUE(WriteFile(Pc("left.txt"), "stays"));
    Start();
    Connect();
    EXPECT_EQ(model().pc_files(), (PcList{"left.txt", "one.txt", "two.bin"}));
    Select(ManualList::kPc, {"one.txt", "two.bin"});
    model().Send();
    // These two checks have to come before Settle, which waits until the controls are active and
    // the queues are empty.
    EXPECT_FALSE(model().transfer_controls_active());
    // Of the two selected files the first is already in flight, so one is left in the queue.
    EXPECT_EQ(model().queued_sends(), 1u);
    Settle();
    EXPECT_EQ(ReadAll(Term("one.txt")), ReadAll(Pc("one.txt")));
    EXPECT_EQ(ReadAll(Term("two.bin")), ReadAll(Pc("two.bin")));
    EXPECT_FALSE(QFile::exists(Term("left.txt")));
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8501), "one.txt", "two.bin"}));
}

TEST_F(ManualModelTest, SendToAFolderNamedInTheDialog) {
    ASSERT_TRUE(WriteFile(Pc("a.txt"), "a"));
    Start();
    Connect();
    Select(ManualList::kPc, {"a.txt"});
    dialog_.answers = {std::nullopt};  // Cancel ends the action
    model().SendToFolder();
    EXPECT_EQ(terminal_->Calls("put"), 0);
    EXPECT_TRUE(model().transfer_controls_active());

    // Mixed separators and a trailing one are accepted: the file has to arrive as new/inner/a.txt,
    // and both folders are created on the way.
    dialog_.answers = {QStringLiteral("new/inner\\")};
    // The rows are not selected again, so this also shows that the cancelled dialog kept the
    // selection.
    model().SendToFolder();
    Settle();
    EXPECT_EQ(ReadAll(Term("new/inner/a.txt")), "a");
    // The terminal folder shown is still the root, so the new top folder appears and not the file
    // inside it.
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8501), "new\\"}));
}

TEST_F(ManualModelTest, ReceiveAsksForEachExistingNameAndNoSkipsOnlyThatFile) {
    ASSERT_TRUE(WriteFile(Term("same.txt"), "terminal side"));
    ASSERT_TRUE(WriteFile(Term("SAME2.txt"), "terminal two"));
    ASSERT_TRUE(WriteFile(Term("fresh.txt"), "fresh"));
    ASSERT_TRUE(WriteFile(Term("dir/x"), "x"));
    ASSERT_TRUE(WriteFile(Pc("same.txt"), "pc side"));
    // This differs from the terminal's "SAME2.txt" by case alone. The question must come up all
    // the same, even on a disk that keeps the two names apart.
    ASSERT_TRUE(WriteFile(Pc("same2.txt"), "pc two"));
    Start();
    Connect();
    // The parent item and the folder are selected on purpose: they must be passed over without a
    // question, and x must not be fetched.
    Select(ManualList::kTerminal, {Text(8501), "dir\\", "same.txt", "SAME2.txt", "fresh.txt"});
    // The answers are scripted in the order of the selected rows, one for each file whose name is
    // taken; "fresh.txt" needs none.
    boxes_.Expect(kIdYes, TextF(7016, {"same.txt"}));
    boxes_.Expect(kIdNo, TextF(7016, {"SAME2.txt"}));
    model().Receive();
    Settle();
    EXPECT_EQ(ReadAll(Pc("same.txt")), "terminal side");
    EXPECT_EQ(ReadAll(Pc("same2.txt")), "pc two");
    // On a disk that tells case apart, a fetch despite the No would show up as this second file,
    // leaving "same2.txt" untouched.
    EXPECT_FALSE(QFile::exists(Pc("SAME2.txt")));
    EXPECT_EQ(ReadAll(Pc("fresh.txt")), "fresh");
    EXPECT_FALSE(QFile::exists(Pc("x")));
    EXPECT_EQ(model().pc_files(), (PcList{"fresh.txt", "same.txt", "same2.txt"}));
    EXPECT_TRUE(model().terminal_list_enabled());
}

// Mended fault: No to every question left nothing to start; the controls come back instead.
TEST_F(ManualModelTest, NoToEveryOverwriteStartsNothingAndKeepsTheControls) {
    ASSERT_TRUE(WriteFile(Term("a.txt"), "t"));
    ASSERT_TRUE(WriteFile(Pc("a.txt"), "p"));
    Start();
    Connect();
    Select(ManualList::kTerminal, {"a.txt"});
    boxes_.Expect(kIdNo, TextF(7016, {"a.txt"}));
    model().Receive();
    // There is no Settle before this line: with no file left to fetch, the controls must be active
    // as soon as Receive returns.
    EXPECT_TRUE(model().transfer_controls_active());
    EXPECT_TRUE(model().terminal_list_enabled());
    EXPECT_EQ(terminal_->Calls("get"), 0);
    EXPECT_EQ(ReadAll(Pc("a.txt")), "p");
    // Still usable afterwards.
    boxes_.Expect(kIdYes, TextF(7016, {"a.txt"}));
    // The selection is not made again, so it must have survived the refused round.
    model().Receive();
    Settle();
    EXPECT_EQ(ReadAll(Pc("a.txt")), "t");
}

// Mended fault: a listed name that is no plain local name is skipped with 61222.
TEST_F(ManualModelTest, ReceiveSkipsNamesThatWouldLeaveThePcFolder) {
    ASSERT_TRUE(WriteFile(Term("good.txt"), "good"));
    // Names like these cannot be made as files in a folder, so they are fed into the listing
    // directly.
    terminal_->AddListed(QStringLiteral("x/../../.profile"));
    terminal_->AddListed(QStringLiteral(".."));
    terminal_->AddListed(QStringLiteral("cr\r.txt"));
    Start();
    Connect();
    Select(ManualList::kTerminal, {"x/../../.profile", "..", "cr\r.txt", "good.txt"});
    // One box for each of the three bad names; the good file in the same selection is still
    // received.
    for (int i = 0; i < 3; ++i) boxes_.Expect(kIdOk, Text(kMsgWrongFileName));
    model().Receive();
    Settle();
    EXPECT_EQ(ReadAll(Pc("good.txt")), "good");
    // A single get shows that the bad names were dropped before any request, not merely refused
    // when the file was written.
    EXPECT_EQ(terminal_->Calls("get"), 1);
    // Hidden entries are included, as a name starting with a dot would otherwise go unnoticed.
    EXPECT_EQ(QDir(Path("pc")).entryList(QDir::Files | QDir::Hidden), QStringList{"good.txt"});
    // Seen from the PC folder, "x/../../.profile" goes into x, back out, and one level further up,
    // which ends beside "pc".
    EXPECT_FALSE(QFile::exists(Path(".profile")));
}

// Mended fault: the chosen folder is followed by "\" before the file name.
TEST_F(ManualModelTest, DroppedFilesGoIntoTheChosenFolderAsOneFolder) {
    ASSERT_TRUE(WriteFile(Path("elsewhere/a.txt"), "dropped a"));
    ASSERT_TRUE(WriteFile(Path("elsewhere/b.txt"), "dropped b"));
    QDir().mkpath(Path("elsewhere/folder"));
    ASSERT_TRUE(WriteFile(Term("sub/keep"), "k"));
    Start();
    Connect();
    // Two files are mixed with a folder and a path that does not exist. The last two must be left
    // out without stopping b.txt, which comes after them.
    const QStringList drop{Path("elsewhere/a.txt"), Path("elsewhere/folder"),
                           Path("elsewhere/missing"), Path("elsewhere/b.txt")};
    dialog_.answers = {QStringLiteral("sub")};
    model().DropFiles(drop);
    Settle();
    // The folder is asked for once per drop, not once per file.
    EXPECT_EQ(dialog_.runs, 1);
    EXPECT_EQ(ReadAll(Term("sub/a.txt")), "dropped a");
    EXPECT_EQ(ReadAll(Term("sub/b.txt")), "dropped b");
    // This is the name that "sub" and "a.txt" would give if joined without a separator.
    EXPECT_FALSE(QFile::exists(Term("suba.txt")));

    // The current folder when no folder is named.
    dialog_.answers = {QString()};
    model().DropFiles({Path("elsewhere/a.txt")});
    Settle();
    EXPECT_EQ(ReadAll(Term("a.txt")), "dropped a");
}

// Mended fault: a drop that accepted nothing (only folders) starts no send.
TEST_F(ManualModelTest, DropsAreRefusedWhileTheControlsAreOffAndEmptyDropsStartNothing) {
    ASSERT_TRUE(WriteFile(Path("elsewhere/a.txt"), "a"));
    QDir().mkpath(Path("elsewhere/folder"));
    Start();
    model().DropFiles({Path("elsewhere/a.txt")});  // not connected
    // The refusal comes before the dialog is opened, so the user is not asked for a folder in
    // vain.
    EXPECT_EQ(dialog_.runs, 0);
    Connect();
    model().DropFiles({Path("elsewhere/folder")});
    // With no file accepted from the drop there is nothing to send, so the dialog stays closed
    // here too.
    EXPECT_EQ(dialog_.runs, 0);
    EXPECT_EQ(terminal_->Calls("put"), 0);
    EXPECT_TRUE(model().transfer_controls_active());
}

// Runs without Connect, since deleting on the PC side needs no link.
TEST_F(ManualModelTest, DeletesOnThePcAskAndTellWhenConfirmDeleteIsOn) {
    for (int confirm : {1, 0}) {
        SCOPED_TRACE(confirm);
        ASSERT_TRUE(WriteFile(Pc("a.txt"), "a"));
        ASSERT_TRUE(WriteFile(Pc("b.txt"), "b"));
        ASSERT_TRUE(WriteFile(Pc("c.txt"), "c"));
        // The view is started in the first round and kept for the second, where the line below
        // changes the setting in the open document.
        if (!view_) Start([&](CParamData& d) { d.manual.confirm_delete = confirm; });
        doc_->data().manual.confirm_delete = confirm;
        // The files were written behind the model's back. Without a reload the second round would
        // not find them in the list, and Row would give -1.
        model().Reload();
        Select(ManualList::kPc, {"a.txt", "c.txt"});
        if (confirm == 1) {
            // Text 193 is the question and 126 the notice after a delete; answering No must leave
            // the files alone and bring no notice.
            boxes_.Expect(kIdNo, Text(193));
            model().DeleteKey(ManualList::kPc);
            EXPECT_TRUE(QFile::exists(Pc("a.txt")));
            Select(ManualList::kPc, {"a.txt", "c.txt"});
            boxes_.Expect(kIdYes, Text(193));
            boxes_.Expect(kIdOk, Text(126));
        }
        // Reached in both rounds: after the scripted Yes when confirm is 1, and with no box
        // scripted when it is 0.
        model().DeleteKey(ManualList::kPc);
        EXPECT_EQ(model().pc_files(), PcList{"b.txt"});
        EXPECT_EQ(QDir(Path("pc")).entryList(QDir::Files), QStringList{"b.txt"});
        // The remaining file is removed so that the next round starts from an empty folder.
        QFile::remove(Pc("b.txt"));
    }
}

TEST_F(ManualModelTest, DeletesOnTheTerminalQueueAndListOnceWithTheNoticeAfterwards) {
    ASSERT_TRUE(WriteFile(Term("a.txt"), "a"));
    ASSERT_TRUE(WriteFile(Term("b.txt"), "b"));
    ASSERT_TRUE(WriteFile(Term("keep.txt"), "k"));
    // The folder has to hold a file: FolderTerminal removes empty folders only, so "tree" can
    // vanish only if its contents were deleted first.
    ASSERT_TRUE(WriteFile(Term("tree/inside.txt"), "i"));
    Start([](CParamData& d) { d.manual.confirm_delete = 1; });
    Connect();
    // Only the first item: nothing, not even the question.
    model().SetSelection(ManualList::kTerminal, {0});
    model().DeleteKey(ManualList::kTerminal);
    EXPECT_EQ(terminal_->Calls("remove"), 0);

    // The parent item is part of the selection and must be ignored, while the folder and both
    // files are deleted.
    Select(ManualList::kTerminal, {Text(8501), "tree\\", "a.txt", "b.txt"});
    boxes_.Expect(kIdYes, Text(193));
    boxes_.Expect(kIdOk, Text(126));
    model().DeleteKey(ManualList::kTerminal);
    Settle();
    // Shows that the question and the notice were both raised, as a box that did not come would
    // still be pending.
    EXPECT_EQ(boxes_.Pending(), 0);
    EXPECT_FALSE(QFile::exists(Term("a.txt")));
    EXPECT_FALSE(QFile::exists(Term("b.txt")));
    EXPECT_FALSE(QFileInfo::exists(Term("tree")));
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8501), "keep.txt"}));
}

TEST_F(ManualModelTest, RenameOnTheTerminalChecksTheNameAndSkipsFolders) {
    ASSERT_TRUE(WriteFile(Term("old.txt"), "o"));
    ASSERT_TRUE(WriteFile(Term("dir/x"), "x"));
    Start();
    Connect();
    // F2 on a folder item, or on the first item, does nothing.
    for (const QString& item : {QStringLiteral("dir\\"), Text(8501)}) {
        Select(ManualList::kTerminal, {item});
        model().RenameRequest(ManualList::kTerminal);
        EXPECT_FALSE(model().rename().open) << item.toStdString();
    }
    Select(ManualList::kTerminal, {"old.txt"});
    model().RenameRequest(ManualList::kTerminal);
    ASSERT_TRUE(model().rename().open);
    // Opening the edit clears the selection, and closing it after a refused name selects the same
    // row again, as checked below.
    EXPECT_TRUE(model().selection(ManualList::kTerminal).empty());
    boxes_.Expect(kIdOk, Text(kMsgBadFileName));
    model().RenameCommit(QStringLiteral("a/b.txt"));
    EXPECT_FALSE(model().rename().open);
    EXPECT_EQ(model().selection(ManualList::kTerminal),
              std::vector<int>{Row(ManualList::kTerminal, "old.txt")});
    EXPECT_EQ(terminal_->Calls("rename"), 0);

    // Escape restores; an unchanged name does nothing.
    model().RenameRequest(ManualList::kTerminal);
    model().RenameCancel();
    // This request can work only because cancelling put the selection back; the row is not
    // selected again here.
    model().RenameRequest(ManualList::kTerminal);
    model().RenameCommit(QStringLiteral("old.txt"));
    // An unchanged name closes the edit without a request, so the count is still 0 after all the
    // attempts so far.
    EXPECT_EQ(terminal_->Calls("rename"), 0);

    model().RenameRequest(ManualList::kTerminal);
    model().RenameCommit(QStringLiteral("new.txt"));
    // The new name appears in the list only after the worker has renamed the file and the folder
    // has been listed again.
    Settle();
    EXPECT_EQ(ReadAll(Term("new.txt")), "o");
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8501), "dir\\", "new.txt"}));
}

// Mended fault: a PC rename onto an existing name (compared without case) is refused.
TEST_F(ManualModelTest, RenameOnThePcRefusesAnExistingNameAndKeepsBothFiles) {
    ASSERT_TRUE(WriteFile(Pc("a.txt"), "a"));
    ASSERT_TRUE(WriteFile(Pc("B.txt"), "b"));
    Start();
    Select(ManualList::kPc, {"a.txt"});
    model().RenameRequest(ManualList::kPc);
    ASSERT_TRUE(model().rename().open);
    // The refusal is shown in the words of the system error for an existing file, so the expected
    // text is built from strerror and not from the text table.
    boxes_.Expect(kIdOk, QString::fromLocal8Bit(std::strerror(EEXIST)));
    // Where the disk tells case apart, "b.TXT" would be a free name. The refusal therefore has to
    // come from comparing names without case against "B.txt".
    model().RenameCommit(QStringLiteral("b.TXT"));
    EXPECT_EQ(ReadAll(Pc("a.txt")), "a");
    EXPECT_EQ(ReadAll(Pc("B.txt")), "b");
    EXPECT_EQ(model().pc_files(), (PcList{"a.txt", "B.txt"}));

    Select(ManualList::kPc, {"a.txt"});
    model().RenameRequest(ManualList::kPc);
    boxes_.Expect(kIdOk, Text(kMsgBadFileName));
    model().RenameCommit(QStringLiteral("x/y"));
    Select(ManualList::kPc, {"a.txt"});
    model().RenameRequest(ManualList::kPc);
    // Compared without case the new name is also taken, but by the file being renamed itself, so
    // it must be allowed.
    model().RenameCommit(QStringLiteral("A.txt"));  // only the case changes
    EXPECT_EQ(ReadAll(Pc("A.txt")), "a");
    EXPECT_EQ(model().pc_files(), (PcList{"A.txt", "B.txt"}));
}

TEST_F(ManualModelTest, PcFolderChecksListsAndFallsBack) {
    ASSERT_TRUE(WriteFile(Path("other/o.txt"), "o"));
    ASSERT_TRUE(WriteFile(Pc("p.txt"), "p"));
    // The folder really exists, so its refusal below can only be due to the name.
    QDir().mkpath(Path("CON"));
    Start();
    const QString shown = model().pc_folder();
    // The four refused cases are a missing folder, an empty text, the name CON and a path that
    // leads to a file. After each one the text and the list must be those from before.
    for (const QString& bad : {Path("missing"), QString(), Path("CON"), Pc("p.txt")}) {
        SCOPED_TRACE(bad.toStdString());
        model().SetPcFolderText(bad);
        boxes_.Expect(kIdOk, Text(kMsgWrongPcFolder));
        model().ApplyPcFolder();
        EXPECT_EQ(model().pc_folder_text(), shown);
        EXPECT_EQ(model().pc_files(), PcList{"p.txt"});
    }
    model().SetPcFolderText(Path("other"));
    model().ApplyPcFolder();
    // The accepted folder is kept with a trailing slash, although it was typed without one.
    EXPECT_EQ(model().pc_folder(), Path("other") + u'/');
    EXPECT_EQ(model().pc_files(), PcList{"o.txt"});
    // Leaving the edit without Enter shows the accepted folder again.
    model().SetPcFolderText(QStringLiteral("typed"));
    model().RestorePcFolderText();
    EXPECT_EQ(model().pc_folder_text(), Path("other") + u'/');

    // A folder that cannot be listed: the previous one stays; when that has gone too, an empty
    // list and 7032.
    if (::geteuid() != 0) {
        // Root can read a folder whatever its mode, so this part makes sense for other users only.
        QDir().mkpath(Path("locked"));
        ::chmod(QFile::encodeName(Path("locked")).constData(), 0);
        model().SetPcFolderText(Path("locked"));
        // No box is scripted here: as long as the previous folder can still be listed, the model
        // goes back to it without a message.
        model().ApplyPcFolder();
        EXPECT_EQ(model().pc_folder(), Path("other") + u'/');
        // Takes away the folder to fall back on, so the same attempt now has to end with a message
        // and an empty list.
        QDir(Path("other")).removeRecursively();
        model().SetPcFolderText(Path("locked"));
        boxes_.Expect(kIdOk, Text(kMsgWrongPcFolder));
        model().ApplyPcFolder();
        EXPECT_TRUE(model().pc_files().isEmpty());
        ::chmod(QFile::encodeName(Path("locked")).constData(), 0700);
    }
}

TEST_F(ManualModelTest, AFailedRequestEndsTheQueuesAndListsAgain) {
    ASSERT_TRUE(WriteFile(Term("a.txt"), "a"));
    ASSERT_TRUE(WriteFile(Term("b.txt"), "b"));
    Start();
    Connect();
    Select(ManualList::kTerminal, {"a.txt", "b.txt"});
    // Removed after the listing, so the model still offers the file and GetFile answers
    // HXCOMM_FILENOTFOUND.
    QFile::remove(Term("a.txt"));  // gone before it is fetched: -309
    const int lists = terminal_->Calls("list");
    model().Receive();
    Settle();
    // One get for two selected files: the failure of a.txt drops b.txt from the queue instead of
    // trying it.
    EXPECT_EQ(terminal_->Calls("get"), 1);
    EXPECT_FALSE(QFile::exists(Pc("b.txt")));
    // The list is fetched once more after the failure, which is how the vanished file leaves the
    // screen.
    EXPECT_EQ(terminal_->Calls("list"), lists + 1);
    EXPECT_EQ(model().terminal_names(), (QStringList{Text(8501), "b.txt"}));
}

TEST_F(ManualModelTest, AVanishedLinkIsFoundByTheWatchAndTheScreenGoesIdle) {
    ASSERT_TRUE(WriteFile(Term("a.txt"), "a"));
    Start();
    Connect();
    // Scripted before the cut, as the box may come up at any time while the loop below is served.
    boxes_.Expect(kIdOk, Text(7028));
    terminal_->Cut();
    // No request is made after the cut, so the loss has to be noticed without one. The limit is
    // twice the one used by Connect and Settle.
    ASSERT_TRUE(
        ServeFor([&] { return model().connect_visible() && model().connect_enabled(); }, 40000));
    EXPECT_EQ(boxes_.Pending(), 0);
    EXPECT_EQ(model().state_art(), kStateArtIdle);
    EXPECT_FALSE(model().transfer_controls_active());
    EXPECT_FALSE(model().terminal_list_enabled());
    EXPECT_TRUE(model().destination_enabled());
    // The entries of the lost terminal are cleared and the root's first item remains.
    EXPECT_EQ(model().terminal_names(), QStringList{Text(8501)});
    EXPECT_EQ(view_->GetCommMode(), kCommIdle);
}

TEST_F(ManualModelTest, DisconnectClosesAnOpenSendFolderDialogAsCancelled) {
    ASSERT_TRUE(WriteFile(Pc("a.txt"), "a"));
    Start();
    Connect();
    Select(ManualList::kPc, {"a.txt"});
    // Runs inside the dialog's Run, before an answer is taken. Once the disconnect has closed the
    // dialog, Run returns its result without looking at the scripted answers. The ASSERT leaves
    // only this lambda, not the test.
    dialog_.while_open = [&](CSelectDirDlgModel& dialog) {
        model().Disconnect();
        ASSERT_TRUE(ServeFor([&] { return dialog.result() != CSelectDirDlgModel::kOpen; }));
    };
    model().SendToFolder();
    EXPECT_EQ(terminal_->Calls("put"), 0);
    // The disconnect may still be under way when SendToFolder returns, so its end is waited for
    // here.
    ASSERT_TRUE(ServeFor([&] { return model().connect_visible(); }));
}

TEST_F(ManualModelTest, StatePictures) {
    Start();
    struct Step {
        int state;
        int art;
        bool disconnect_shown;
    };
    // 0x41 shows its picture only right after -1 or 1.
    const Step steps[] = {{0x41, kStateArtListening, true},     {2, kStateArtDisconnecting, true},
                          {0x41, kStateArtDisconnecting, true}, {1, kStateArtConnecting, true},
                          {0x41, kStateArtListening, true},     {257, kStateArtCommunicating, true},
                          {515, kStateArtCommunicating, true},  {0, kStateArtIdle, false}};
    // The steps share one model, so their order matters: 0x41 after 2 keeps the disconnecting
    // picture, while 0x41 after 1 changes it to listening. The first row relies on the state the
    // model has right after Start.
    for (const Step& s : steps) {
        model().OnCommState(s.state);
        EXPECT_EQ(model().state_art(), s.art) << s.state;
        EXPECT_EQ(model().disconnect_visible(), s.disconnect_shown) << s.state;
        // The destination can be chosen exactly when the disconnect button is hidden.
        EXPECT_EQ(model().destination_enabled(), !s.disconnect_shown) << s.state;
    }
}

TEST_F(ManualModelTest, DestinationsShowTypeAndCollectSelectsOnlyTheChosenOne) {
    Start([](CParamData& d) {
        TransDestination com;
        com.ht.cradle_type = kCradleCom;
        com.name = QStringLiteral("COM3");
        TransDestination modem;
        modem.ht.cradle_type = kCradleModem;
        modem.name = QStringLiteral("MODEM(COM4)");
        modem.selected = 1;
        TransDestination odd;
        // A type with no text of its own: the item must show the bare name without brackets.
        odd.ht.cradle_type = 99;
        odd.name = QStringLiteral("odd");
        odd.selected = 1;
        // Replaces the loopback destination that Start puts in before it calls this function.
        // Entries 1 and 2 are both marked selected.
        d.manual.destinations = {com, modem, odd};
    });
    QStringList texts;
    for (const ManualDestinationItem& item : model().destination_items()) texts.append(item.text);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("COM3 (%1)").arg(Text(61206)),
                                  QStringLiteral("MODEM(COM4) (%1)").arg(Text(61206)),
                                  QStringLiteral("odd")}));
    EXPECT_EQ(model().destination_index(), 2);  // the last one marked selected

    model().SetDestinationIndex(0);
    model().Collect();
    std::vector<int> selected;
    for (const TransDestination& d : doc_->data().manual.destinations)
        selected.push_back(d.selected);
    // Collect writes the choice into the document and also clears the two marks set above, leaving
    // a single one.
    EXPECT_EQ(selected, (std::vector<int>{1, 0, 0}));

    // The stored list now holds COM3 as a modem entry: the same port is chosen.
    doc_->data().manual.destinations[0].ht.cradle_type = kCradleModem;
    doc_->data().manual.destinations[0].name = QStringLiteral("MODEM(COM3)");
    model().Collect();
    EXPECT_EQ(doc_->data().manual.destinations[0].selected, 1);
}

TEST_F(ManualModelTest, TopKeepsTheFoldersInTheSettingsFile) {
    ASSERT_TRUE(WriteFile(Path("other/o.txt"), "o"));
    Start();
    model().SetPcFolderText(Path("other"));
    model().ApplyPcFolder();
    // Marks the document as changed, so that the cleared flag below is an effect of TopButton.
    doc_->SetModified(true);
    model().TopButton();
    EXPECT_EQ(view_->ScreenIndex(), kScreenLauncher);
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(LogCount(9057), 1);
    // A second document reads the same path, so the values come from the file and not from memory.
    CHxrTransferDoc again(doc_->path());
    ParamLoadOptions options;
    options.program_folder = Path("data") + u'/';
    (void)again.Load(options);
    EXPECT_EQ(again.data().manual.recv_dir, Path("other") + u'/');
    // Without a connection the terminal folder is stored as the root.
    EXPECT_EQ(again.data().manual.remote_dir, QStringLiteral("\\"));
}

}  // namespace
}  // namespace hxr::transfer::manual_test

namespace hxr::transfer::manual_test {
namespace {

// The worker was given the PC folder of the connect; a folder chosen later still gets the file.
TEST_F(ManualModelTest, ReceiveGoesIntoThePcFolderChosenAfterConnecting) {
    ASSERT_TRUE(WriteFile(Term("late.txt"), "late"));
    ASSERT_TRUE(WriteFile(Path("later/other.txt"), "o"));
    Start();
    Connect();
    // The folder is changed after Connect on purpose: FolderTerminal writes received files into
    // the folder stored with the handle, so the new one has to be taken into account by the time
    // of the get.
    model().SetPcFolderText(Path("later"));
    model().ApplyPcFolder();
    Select(ManualList::kTerminal, {"late.txt"});
    model().Receive();
    Settle();
    EXPECT_EQ(ReadAll(Path("later/late.txt")), "late");
    // Makes sure that the file was not left in the folder of the connect as well.
    EXPECT_FALSE(QFile::exists(Pc("late.txt")));
    EXPECT_EQ(model().pc_files(), (QStringList{"late.txt", "other.txt"}));
}

}  // namespace
}  // namespace hxr::transfer::manual_test
