// The command page's rules on its model: the list limit, drops, the buttons and their
// selection, the ZIP question, the retries' range, load and collect.
#include "transfer_auto_pages/commands_fixture.h"

namespace hxr::transfer::commands_test {
namespace {

using Model = CAutoSelFileModel;

TEST_F(CommandsTest, FileWithMoreThan32CommandsShowsAllAndRefusesAdd) {
    setting().commands = Sends(40);
    ASSERT_TRUE(doc_.Save().ok());
    CHxrTransferDoc reread(doc_.path());
    ParamLoadOptions options;
    options.program_folder = dir_.path() + u'/';
    reread.Load(options);
    model_.Load(reread.data().auto_comm[0]);
    EXPECT_EQ(model_.commands().size(), 40u);
    EXPECT_FALSE(model_.CanAdd());
    model_.Add();
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(doc_.IsModified());
    CAutoCommParam collected;
    model_.Collect(collected);
    EXPECT_EQ(collected.commands.size(), 40u);

    // 31 rows: one more through the editor, then the limit.
    LoadWith(Sends(31));
    steps_.push_back([](CInputFileNameDlgModel& e) {
        e.SetPcName(QStringLiteral("new.dat"));
        e.SetTerminalName(QStringLiteral("/new.dat"));
        return e.Accept();
    });
    model_.Add();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].type, kCmdSend);
    EXPECT_TRUE(opened_[0].pc.isEmpty() && opened_[0].terminal.isEmpty());
    ASSERT_EQ(model_.commands().size(), 32u);
    EXPECT_EQ(model_.commands().back().remote_file_name, QStringLiteral("\\new.dat"));
    EXPECT_EQ(model_.selected(), 31);
    EXPECT_TRUE(doc_.IsModified());
    model_.Add();
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(model_.commands().size(), 32u);
}

TEST_F(CommandsTest, CancelledEditorChangesNothing) {
    LoadWith(Sends(2));
    model_.Select(1);
    doc_.SetModified(false);
    steps_.push_back([](CInputFileNameDlgModel&) { return false; });
    steps_.push_back([](CInputFileNameDlgModel&) { return false; });
    model_.Add();
    model_.Edit();
    EXPECT_EQ(TerminalNames(), (QStringList{"\\f00.dat", "\\f01.dat"}));
    EXPECT_FALSE(doc_.IsModified());
}

TEST_F(CommandsTest, DropOf40FilesAddsCommandsWhileAtMost31Rows) {
    QStringList paths{dir_.filePath(QStringLiteral("send/missing.dat")), MakeDir("send/folder")};
    for (int i = 0; i < 40; ++i) {
        paths << MakeFile(QStringLiteral("send/sub/d%1.dat").arg(i, 2, 10, QChar(u'0')));
    }
    LoadWith(Sends(3));
    model_.Drop(paths);
    // Rows 3 ... 31 took a command each: 29 editors, the list full at 32.
    ASSERT_EQ(model_.commands().size(), 32u);
    ASSERT_EQ(opened_.size(), 29u);
    EXPECT_EQ(opened_[0].type, kCmdSend);
    EXPECT_EQ(opened_[0].pc, QStringLiteral("sub\\d00.dat"));
    EXPECT_EQ(opened_[0].terminal, QStringLiteral("\\sub\\d00.dat"));
    EXPECT_EQ(model_.commands().back().local_file_name, QStringLiteral("sub\\d28.dat"));
    EXPECT_TRUE(doc_.IsModified());
    model_.Drop(paths);
    EXPECT_EQ(opened_.size(), 29u);
}

TEST_F(CommandsTest, DropTakesTheSendFolderFirstIgnoresCaseAndStopsOutsideWith7100) {
    // The send folder lies inside the receive folder; both are stored in other case.
    setting().send_dir = MakeDir("box/out").toUpper();
    setting().recv_dir = MakeDir("box").toUpper();
    const QString outer = MakeFile("box/out/a.dat");
    const QString received = MakeFile("box/r.dat");
    const QString cancelled = MakeFile("box/c.dat");
    const QString outside = MakeFile("elsewhere/o.dat");
    const QString after = MakeFile("box/after.dat");
    LoadWith({});
    steps_.push_back([](CInputFileNameDlgModel& e) { return e.Accept(); });
    steps_.push_back([](CInputFileNameDlgModel& e) { return e.Accept(); });
    steps_.push_back([](CInputFileNameDlgModel&) { return false; });  // c.dat cancelled
    ExpectBox(kIdOk, Text(Model::kMsgNotInFolders));
    model_.Drop({outer, received, cancelled, outside, after});
    ASSERT_EQ(opened_.size(), 3u);
    EXPECT_EQ(opened_[0].type, kCmdSend);
    EXPECT_EQ(opened_[0].pc, QStringLiteral("a.dat"));
    EXPECT_EQ(opened_[1].type, kCmdReceive);
    EXPECT_EQ(opened_[1].terminal, QStringLiteral("\\r.dat"));
    EXPECT_EQ(TerminalNames(), (QStringList{"\\a.dat", "\\r.dat"}));
}

TEST_F(CommandsTest, CellsShowTypeTerminalNameAndPcName) {
    struct {
        CFileCmd command;
        const char* cells[3];
    } rows[] = {
        {Command(kCmdSend, "a.mot", "\\a.APP"), {"送信 ", "\\a.APP", "a.mot"}},
        {Command(kCmdReceive, "b.dat", "\\b.dat"), {"受信 ", "\\b.dat", "b.dat"}},
        // A stale PC name of a rename or delete is not shown.
        {Command(kCmdRename, "stale", "\\old.dat", "\\new.dat"),
         {"名前変更 ", "\\old.dat ↓ \\new.dat", ""}},
        {Command(kCmdDelete, "", "\\gone.dat"), {"削除 ", "\\gone.dat", ""}},
        {Command(kCmdList, "", "\\"), {"", "\\", ""}},
    };
    for (const auto& r : rows) {
        for (int column = 0; column < Model::kColumnCount; ++column) {
            EXPECT_EQ(Model::CellText(r.command, column), QString::fromUtf8(r.cells[column]))
                << r.command.kind << " column " << column;
        }
    }
    EXPECT_EQ(Model::ColumnTitle(1), QStringLiteral("端末のファイル名"));
}

TEST_F(CommandsTest, ArrowsStopAtTheEndsAndTheSelectionFollows) {
    LoadWith(Sends(3));
    model_.MoveUp();  // no selection: nothing
    EXPECT_FALSE(doc_.IsModified());
    struct {
        int select;
        bool up;
        int selected;
        const char* order;
        bool modified;
    } steps[] = {
        {0, true, 0, "012", false},                                 // the top row stays
        {0, false, 1, "102", true},   {-2, false, 2, "120", true},  // -2: keep the selection
        {-2, false, 2, "120", false},                               // the bottom row stays
        {-2, true, 1, "102", true},
    };
    for (const auto& s : steps) {
        if (s.select != -2) model_.Select(s.select);
        doc_.SetModified(false);
        s.up ? model_.MoveUp() : model_.MoveDown();
        QString order;
        for (const CFileCmd& c : model_.commands()) order += c.local_file_name.at(2);
        EXPECT_EQ(order, QString::fromLatin1(s.order));
        EXPECT_EQ(model_.selected(), s.selected) << s.order;
        EXPECT_EQ(doc_.IsModified(), s.modified) << s.order;
    }
}

TEST_F(CommandsTest, DeleteSelectsTheRowNowThereOrTheLast) {
    LoadWith(Sends(3));
    model_.Delete();  // no selection: nothing
    EXPECT_EQ(model_.commands().size(), 3u);
    model_.Select(1);
    model_.Delete();
    EXPECT_EQ(TerminalNames(), (QStringList{"\\f00.dat", "\\f02.dat"}));
    EXPECT_EQ(model_.selected(), 1);
    EXPECT_TRUE(doc_.IsModified());
    model_.Delete();
    EXPECT_EQ(model_.selected(), 0);
    model_.Delete();
    EXPECT_TRUE(model_.commands().empty());
    EXPECT_EQ(model_.selected(), -1);
}

TEST_F(CommandsTest, EditOpensTheSelectedCommandReplacesItAndKeepsTheSelection) {
    LoadWith({Command(kCmdSend, "a.dat", "\\a.dat"),
              Command(kCmdRename, "", "\\old.dat", "\\new.dat"), Command(kCmdDelete, "", "\\x")});
    model_.Select(1);
    steps_.push_back([](CInputFileNameDlgModel& e) {
        e.SetNewName(QStringLiteral("/renamed.dat"));
        return e.Accept();
    });
    model_.Edit();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].type, kCmdRename);
    EXPECT_EQ(opened_[0].renamed, QStringLiteral("\\new.dat"));
    EXPECT_EQ(model_.commands()[1].new_file, QStringLiteral("\\renamed.dat"));
    EXPECT_EQ(model_.selected(), 1);
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(CommandsTest, EditorGetsTheStoredFoldersWithTheLiveSubfolderFlags) {
    setting().exist_sub_send_dir = 1;  // the destinations page's click, not yet saved
    const QString file = MakeFile("send/T01/p.mot");
    LoadWith({});
    steps_.push_back([&](CInputFileNameDlgModel& e) {
        EXPECT_EQ(e.BrowseFolder(), setting().send_dir);
        EXPECT_TRUE(e.ChooseFile(file));
        return e.Accept();
    });
    model_.Add();
    ASSERT_EQ(model_.commands().size(), 1u);
    EXPECT_EQ(model_.commands()[0].local_file_name, QStringLiteral("p.mot"));
    EXPECT_EQ(model_.commands()[0].remote_file_name, QStringLiteral("\\p.APP"));
}

TEST_F(CommandsTest, ZipAsks119AndNoUnchecksIt) {
    LoadWith({});
    const QString question = Text(Model::kTextZipQuestion);
    ASSERT_TRUE(question.contains(u'\n'));
    for (const int answer : {kIdNo, kIdYes}) {
        doc_.SetModified(false);
        ExpectBox(answer, question);
        model_.SetCompressed(true);
        EXPECT_EQ(model_.compressed(), answer == kIdYes);
        EXPECT_TRUE(doc_.IsModified());
    }
    const size_t asked = boxes_.Shown().size();
    EXPECT_EQ(boxes_.Shown().back().buttons, kMbYesNo);
    model_.SetCompressed(false);  // unchecking asks nothing
    EXPECT_FALSE(model_.compressed());
    EXPECT_EQ(boxes_.Shown().size(), asked);
}

TEST_F(CommandsTest, RetriesOutsideZeroToTenOrNoWholeNumberFailWith7003) {
    LoadWith({});
    const QString range = TextF(Model::kMsgRange, {QStringLiteral("0"), QStringLiteral("10")});
    EXPECT_EQ(range, QStringLiteral("0～10の範囲で入力してください。"));
    struct {
        const char* typed;
        bool valid;
    } rows[] = {{"0", true}, {"10", true},   {"7", true},   {"11", false}, {"-1", false},
                {"", false}, {"abc", false}, {"3x", false}, {" 3", false}};
    for (const auto& r : rows) {
        model_.SetRetryText(QString::fromLatin1(r.typed));
        if (!r.valid) ExpectBox(kIdOk, range);
        EXPECT_EQ(model_.Validate(), r.valid) << r.typed;
    }
    model_.SetRetryText(QStringLiteral("1234567"));
    EXPECT_EQ(model_.retry_text(), QStringLiteral("12345"));  // at most 5 characters
    // Only the arrows clamp.
    model_.StepRetry(+1);
    EXPECT_EQ(model_.retry_text(), QStringLiteral("10"));
    model_.SetRetryText(QStringLiteral("0"));
    model_.StepRetry(-1);
    EXPECT_EQ(model_.retry_text(), QStringLiteral("0"));
    model_.StepRetry(+1);
    EXPECT_EQ(model_.retry_text(), QStringLiteral("1"));
}

TEST_F(CommandsTest, LoadAndCollectCarryTheOptionsAndTheListInOrder) {
    setting().retry_count = 7;
    setting().stop_on_err = 0;
    setting().is_compressed = 1;
    LoadWith(Sends(3));
    EXPECT_EQ(model_.retry_text(), QStringLiteral("7"));
    EXPECT_FALSE(model_.stop_on_err());
    EXPECT_TRUE(model_.compressed());
    EXPECT_EQ(model_.selected(), -1);
    model_.SetStopOnErr(true);
    EXPECT_TRUE(doc_.IsModified());
    model_.SetRetryText(QStringLiteral("2"));
    model_.Select(2);
    model_.MoveUp();
    CAutoCommParam collected;
    model_.Collect(collected);
    EXPECT_EQ(collected.retry_count, 2);
    EXPECT_EQ(collected.stop_on_err, 1);
    EXPECT_EQ(collected.is_compressed, 1);
    ASSERT_EQ(collected.commands.size(), 3u);
    EXPECT_EQ(collected.commands[1].local_file_name, QStringLiteral("f02.dat"));
    // Text that is no number (a run without a user collects unchecked) keeps the stored count.
    model_.SetRetryText(QStringLiteral("x"));
    model_.Collect(collected);
    EXPECT_EQ(collected.retry_count, 2);
}

}  // namespace
}  // namespace hxr::transfer::commands_test
