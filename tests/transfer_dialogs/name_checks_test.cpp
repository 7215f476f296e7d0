// The name and folder checks, as one table: each message with inputs that give it and
// neighbours that pass.
#include "transfer/core/name_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/codepage.h"
#include "transfer/screens/model/command_editor_model.h"
#include "transfer_dialogs/dialog_test_support.h"

namespace hxr::transfer {
namespace {

using test::ScriptedBoxes;
using test::TempTree;

// Drives the name and folder checks against real folders in a temp tree and compares the message
// numbers they return, where 0 means the input passes. One table goes through a dispatcher that
// calls the check each row names; the later tests cover what a single number can't show: the order
// of checks, path syntax, the stored form of a name and the boxes put up. The fixture sets the
// wire code page to CP932 before each test, because byte lengths and the characters a terminal
// name may hold depend on it. It also makes the folders that the rows refer to by relative name.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Repeat(const char* utf8, int n) {
    return U(utf8).repeated(n);
}

// Each value needs a case in Run; a value without one would fall through to -1, which no row
// expects.
enum class Check {
    kTerminal,    // CheckTerminalFileName
    kPc,          // CheckPcFileName
    kSendFolder,  // the send-to-folder dialog's text
    kTermRename,  // in-place rename on the terminal
    kPcRename,    // in-place rename on the PC
    kPcFolder,    // the manual screen's PC folder (below the temp tree)
    kReceive,     // the listen screen's receive folder (below the temp tree), send folder good
    kSend,        // the listen screen's send folder (below the temp tree), receive folder good
    kEditorSend,  // the command editor's OK: a send to the input from "a.txt"
    kBrowseSend,  // the command editor's browse: a send of the file chosen below the tree
    kBrowseRecv,  // the same for a receive
};

struct Row {
    Check check;
    QString input;
    int message;  // 0: passes
};

class NameChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before any check runs: the same "あ" is two bytes in CP932 and three in UTF-8,
        // so the length rows would give other results under another code page.
        plat::cp::SetWireCp("CP932");
        // The device names exist as real folders, so a row that refuses "CON" or "lpt9.log" does
        // so for the name and not because the folder is missing. "COM10" and "CONSOLE" are the
        // neighbours that merely look like devices and must pass.
        for (const char* d : {"ok", "CON", "COM1", "lpt9.log", "COM10", "CONSOLE", "sub/clock$",
                              "back\\slash", "colon:name", " lead"}) {
            tree.MakeDir(U(d));
        }
        tree.MakeFile(QStringLiteral("plain.txt"));
        tree.MakeFile(QStringLiteral("send/a.txt"));
        tree.MakeFile(QStringLiteral("recv/T1/b.txt"));
    }
    void TearDown() override { plat::cp::SetWireCp(""); }

    // Turns a row into one call and returns the message number without showing a box. The folder
    // and browse checks get a path below the temp tree, the others get the text as it stands.
    int Run(const Row& r) const {
        // An empty input stays an empty path instead of being joined to the tree's path.
        const QString below = r.input.isEmpty() ? QString() : tree.Path(r.input);
        switch (r.check) {
            case Check::kTerminal:
                return TerminalFileNameError(r.input);
            case Check::kPc:
                return PcFileNameError(r.input);
            case Check::kSendFolder:
                return NormalizeSendFolderName(r.input).error;
            case Check::kTermRename:
                return TerminalRenameError(r.input);
            case Check::kPcRename:
                return PcRenameError(r.input);
            case Check::kPcFolder:
                // A leading "=" hands over the rest of the input untouched: "=" tests the empty
                // path, and "=C:\data\clock$" a path that isn't below the tree. Without it the
                // input is a name below the tree.
                return PcFolderError(r.input.startsWith(u'=') ? r.input.mid(1) : below);
            case Check::kReceive:
                // The counts 2 and 1 satisfy the destination check, which comes first, and the
                // send folder is good, so a message can only be about the receive folder.
                return DestinationFoldersError(
                    2, 1, r.input.startsWith(u'=') ? r.input.mid(1) : below, tree.Path("ok"));
            case Check::kSend:
                return DestinationFoldersError(2, 1, tree.Path("ok"),
                                               r.input.startsWith(u'=') ? r.input.mid(1) : below);
            case Check::kEditorSend:
            case Check::kBrowseSend:
            case Check::kBrowseRecv: {
                CInputFileNameDlgModel editor({tree.Path("send"), tree.Path("recv"), false, false});
                // The type decides which folder the chosen file has to be below: "recv/T1/b.txt"
                // passes for a receive and gives 7101 for a send.
                editor.SetType(r.check == Check::kBrowseRecv ? kCmdReceive : kCmdSend);
                // Browsing judges only the chosen path, so it returns before any name is filled
                // in.
                if (r.check != Check::kEditorSend) return editor.ChooseFileError(below);
                // A good PC name leaves the terminal name as the one thing that AcceptError can
                // object to.
                editor.SetPcName(QStringLiteral("a.txt"));
                editor.SetTerminalName(r.input);
                return editor.AcceptError();
            }
        }
        // Reached only by a value outside the cases above; it matches no expected message, so such
        // a row fails.
        return -1;
    }

    // googletest builds a new fixture object for each test, so folders that one test adds are not
    // seen by the next.
    TempTree tree;
};

TEST_F(NameChecksTest, EachMessageWithInputsThatGiveItAndNeighboursThatPass) {
    // The limits count bytes, and not the same ones. A terminal name may take 255 bytes in CP932,
    // so 127 times "あ" plus "a" (254 + 1) passes and 128 times (256) does not. A PC name may take
    // 259 bytes in UTF-8, so 86 times "あ" plus "a" (258 + 1) passes. The same text can also give
    // different numbers: a separator is fine inside a PC file name but gives 7024 in an in-place
    // rename, which takes a single name.
    const Row rows[] = {
        // Terminal file names: 61222, trailing "\" 7024, the CP932 trail byte.
        {Check::kTerminal, U("\\data\\a.txt"), 0},
        {Check::kTerminal, U(""), 61222},
        {Check::kTerminal, U("a?.txt"), 61222},
        {Check::kTerminal, U("a*"), 61222},
        {Check::kTerminal, U("a\"b"), 61222},
        {Check::kTerminal, U("a<b"), 61222},
        {Check::kTerminal, U("a|b"), 61222},
        {Check::kTerminal, U("a\tb"), 61222},
        {Check::kTerminal, U("a\x7f"), 61222},
        {Check::kTerminal, U(" a"), 61222},
        {Check::kTerminal, U("a b"), 0},
        {Check::kTerminal, U(". \\."), 61222},
        {Check::kTerminal, U(".a"), 0},
        {Check::kTerminal, U("\\dir\\"), 7024},
        {Check::kTerminal, U("\\dir"), 0},
        {Check::kTerminal, U("表"), 0},         // 0x95 0x5C: no trailing backslash
        {Check::kTerminal, U("\\表\\"), 7024},  // a real one after it
        {Check::kTerminal, U("ｱｲｳ.txt"), 0},    // half-width katakana, single bytes
        {Check::kTerminal, U("ｱ\\"), 7024},     // 0xB1 is no lead byte
        {Check::kTerminal, Repeat("a", 255), 0},
        {Check::kTerminal, Repeat("a", 256), 61222},
        {Check::kTerminal, Repeat("あ", 127) + u'a', 0},    // 255 bytes
        {Check::kTerminal, Repeat("あ", 128), 61222},       // 256 bytes
        {Check::kTerminal, U("a\xf0\x9f\x98\x80"), 61222},  // CP932 has no emoji
        {Check::kTerminal, U("한글"), 61222},
        {Check::kTerminal, U("ab:c"), 61222},
        {Check::kTerminal, U("A:\\b"), 0},
        {Check::kTerminal, U("CON"), 0},  // device names are the folders' business
        // PC file names, stored with "\" (both separators count).
        {Check::kPc, U("a.txt"), 0},
        {Check::kPc, U("sub\\a.txt"), 0},
        {Check::kPc, U("sub/a.txt"), 0},
        {Check::kPc, U("a?.txt"), 61222},
        {Check::kPc, U("a:b"), 61222},
        {Check::kPc, U(" a"), 61222},
        {Check::kPc, U("..\\x"), 61222},
        {Check::kPc, U("sub\\.\\x"), 61222},
        {Check::kPc, U(".."), 61222},
        {Check::kPc, U("..a"), 0},
        {Check::kPc, U("sub\\"), 7024},
        {Check::kPc, U("sub/"), 7024},
        {Check::kPc, Repeat("a", 259), 0},
        {Check::kPc, Repeat("a", 260), 7024},
        {Check::kPc, Repeat("あ", 86) + U("a"), 0},  // 259 UTF-8 bytes
        {Check::kPc, Repeat("あ", 87), 7024},        // 261
        // The send-to-folder dialog.
        {Check::kSendFolder, U(""), 0},
        {Check::kSendFolder, U("sub"), 0},
        {Check::kSendFolder, U("sub\\"), 0},
        {Check::kSendFolder, U("sub/x/"), 0},
        {Check::kSendFolder, U("\\sub"), 7107},
        {Check::kSendFolder, U("/sub"), 7107},
        {Check::kSendFolder, U("a?b"), 7107},
        {Check::kSendFolder, U(" a"), 7107},
        {Check::kSendFolder, U("表"), 0},
        {Check::kSendFolder, U("한"), 7107},
        // In-place renames.
        {Check::kTermRename, U(""), 7005},
        {Check::kTermRename, U("new.txt"), 0},
        {Check::kTermRename, U("a/b"), 7024},
        {Check::kTermRename, U("a\\b"), 7024},
        {Check::kTermRename, U("a:b"), 7024},
        {Check::kTermRename, U("..."), 7024},
        {Check::kTermRename, U("表"), 0},
        {Check::kTermRename, Repeat("a", 255), 0},
        {Check::kTermRename, Repeat("a", 256), 7024},
        {Check::kTermRename, U("한"), 61222},
        {Check::kPcRename, U(""), 7005},
        {Check::kPcRename, U("b.txt"), 0},
        {Check::kPcRename, U("한.txt"), 0},
        {Check::kPcRename, U("a/b"), 7024},
        {Check::kPcRename, U("a\\b"), 7024},
        {Check::kPcRename, U(" a"), 7024},
        {Check::kPcRename, U(".."), 7024},
        {Check::kPcRename, U("a\nb"), 7024},
        {Check::kPcRename, Repeat("a", 255), 0},
        {Check::kPcRename, Repeat("a", 256), 7024},
        // The manual screen's PC folder.
        {Check::kPcFolder, U("ok"), 0},
        {Check::kPcFolder, U("="), 7032},
        {Check::kPcFolder, U("missing"), 7032},
        {Check::kPcFolder, U("plain.txt"), 7032},
        {Check::kPcFolder, U("CON"), 7032},
        {Check::kPcFolder, U("COM10"), 0},
        // The listen and automatic screens' folders.
        {Check::kReceive, U("ok"), 0},
        {Check::kReceive, U("="), 7004},
        {Check::kReceive, U("missing"), 7029},
        {Check::kReceive, U("plain.txt"), 7029},
        {Check::kReceive, U("CON"), 7029},
        {Check::kReceive, U("COM1"), 7029},
        {Check::kReceive, U("lpt9.log"), 7029},
        {Check::kReceive, U("sub/clock$"), 7029},
        {Check::kReceive, U("=C:\\data\\clock$"), 7029},
        {Check::kReceive, U("COM10"), 0},
        {Check::kReceive, U("CONSOLE"), 0},
        {Check::kReceive, U("back\\slash"), 7029},
        {Check::kReceive, U("colon:name"), 7029},
        {Check::kReceive, U("ok/"), 0},
        {Check::kSend, U("ok"), 0},
        {Check::kSend, U("="), 7031},
        {Check::kSend, U("CON"), 7030},
        {Check::kSend, U("missing"), 7030},
        {Check::kSend, U("CONSOLE"), 0},
        // The command editor: 7005 and 7026 before the name checks, 7101 and 7102 on browse.
        {Check::kEditorSend, U("\\a.txt"), 0},
        {Check::kEditorSend, U(""), 7005},
        {Check::kEditorSend, U("\\") + Repeat("a", 254), 0},
        {Check::kEditorSend, U("\\") + Repeat("a", 255), 7026},
        {Check::kEditorSend, Repeat("あ", 128), 7026},
        {Check::kEditorSend, Repeat("한", 200), 61222},  // no wire length: the name check
        {Check::kEditorSend, U("/dir/"), 7024},
        {Check::kBrowseSend, U("send/a.txt"), 0},
        {Check::kBrowseSend, U("recv/T1/b.txt"), 7101},
        {Check::kBrowseSend, U("send/missing.txt"), 7101},
        {Check::kBrowseRecv, U("recv/T1/b.txt"), 0},
        {Check::kBrowseRecv, U("send/a.txt"), 7102},
    };
    for (const Row& r : rows) {
        // EXPECT lets the remaining rows run after a mismatch. The check prints as its position in
        // the enum counted from 0, so 6 is kReceive.
        EXPECT_EQ(Run(r), r.message) << int(r.check) << " \"" << r.input.toStdString() << "\"";
    }
}

// Most calls here carry more than one fault, and the number returned shows which check ran first.
TEST_F(NameChecksTest, DestinationsComeFirstThenReceiveThenSendFolder) {
    const QString ok = tree.Path("ok");
    const QString con = tree.Path("CON");
    EXPECT_EQ(DestinationFoldersError(0, 0, con, con), 7033);
    // Both folders are good and the first count is 3, yet the zero in the second count is enough
    // for 7033.
    EXPECT_EQ(DestinationFoldersError(3, 0, ok, ok), 7033);
    EXPECT_EQ(DestinationFoldersError(3, 1, "", ""), 7004);
    // The receive folder's bad name is reported before the empty send folder, so all receive
    // checks come before the send ones.
    EXPECT_EQ(DestinationFoldersError(3, 1, con, ""), 7029);
    EXPECT_EQ(DestinationFoldersError(3, 1, ok, ""), 7031);
    EXPECT_EQ(DestinationFoldersError(3, 1, ok, con), 7030);
    EXPECT_EQ(DestinationFoldersError(3, 3, ok, ok), 0);
}

// Looks at the text alone; the fixture makes none of these folders. A space is refused at the
// start of a part ("/ data") but not inside it ("/a b"), and dots only when they are the whole
// part: "/.." fails while "/a.." passes. A missing leading slash, a trailing one and a doubled one
// are all accepted, but "/" by itself is not.
TEST_F(NameChecksTest, FolderPathSyntaxTakesTheLeadingSlashAsTheRoot) {
    struct {
        const char* path;
        bool well_formed;
    } rows[] = {
        {"/data/recv", true}, {"data/recv/", true}, {"/ data", false}, {"/", false},
        {"", false},          {"/..", false},       {"/a..", true},    {"/a\\b", false},
        {"C:\\data", false},  {"/a:b", false},      {"/a|b", false},   {"/表/ｱ", true},
        {"//net", true},      {"/a\x01", false},    {"/a b", true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(IsFolderPathWellFormed(U(r.path)), r.well_formed) << r.path;
    }
}

TEST_F(NameChecksTest, SendFolderNamesAreStoredWithBackslashesAndNoTrailingOne) {
    struct {
        const char* text;
        const char* folder;
    } rows[] = {{"", ""}, {"sub", "sub"}, {"sub\\\\", "sub"}, {"a/b/", "a\\b"}, {"表\\", "表"}};
    // Every trailing separator goes, not just one: "sub" with two backslashes becomes "sub". In
    // the last row the real backslash is removed while "表" stays whole, although its second CP932
    // byte is also 0x5C.
    for (const auto& r : rows) {
        const SendFolderName name = NormalizeSendFolderName(U(r.text));
        EXPECT_EQ(name.error, 0) << r.text;
        EXPECT_EQ(name.folder, U(r.folder)) << r.text;
    }
}

TEST_F(NameChecksTest, ReceivedNamesThatWouldLeaveTheFolderAreRefused) {
    // A received name has to be one plain part, so even "a/b", which stays inside the folder, is
    // refused, as are control characters such as a line feed or escape.
    for (const char* bad : {"", ".", "..", "x/../../.profile", "a/b", "a\nb", "\x1b[2J"}) {
        EXPECT_FALSE(IsReceivableLocalName(U(bad))) << bad;
    }
    // Leading dots are fine as long as the name is more than "." or "..".
    for (const char* good : {"a.txt", "..a", ".profile", "表.txt", "a b"}) {
        EXPECT_TRUE(IsReceivableLocalName(U(good))) << good;
    }
}

// Each expected message is queued just before the call that shows it. The two good names have
// nothing queued, and the count of 2 confirms that they showed no box.
TEST_F(NameChecksTest, TheShowingFormsPutUpExactlyTheOneMessage) {
    ScriptedBoxes boxes;
    boxes.ExpectText(61222);
    EXPECT_FALSE(CheckTerminalFileName(U("a?")));
    boxes.ExpectText(7024);
    EXPECT_FALSE(CheckPcFileName(U("sub\\")));
    EXPECT_TRUE(CheckTerminalFileName(U("\\ok.txt")));
    EXPECT_TRUE(CheckPcFileName(U("ok.txt")));
    EXPECT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.face.Shown()[0].buttons, kMbOk);
}

TEST_F(NameChecksTest, TheRangeMessageShowsItsBoundsInAnOkBox) {
    ScriptedBoxes boxes;
    boxes.face.Expect(kIdOk, U("0～10の範囲で入力してください。"));
    EXPECT_FALSE(ShowRangeMessage(0, 10));
    // A negative bound keeps its minus sign in the text.
    boxes.face.Expect(kIdOk, U("-5～65535の範囲で入力してください。"));
    EXPECT_FALSE(ShowRangeMessage(-5, 65535));
    // ASSERT stops here on a wrong count, so the next line can't index past the boxes shown.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.face.Shown()[1].buttons, kMbOk);
}

TEST_F(NameChecksTest, PathsBelowAFolderCompareExactlyAfterResolving) {
    const QString file = tree.MakeFile("send/T1/a.MOT");
    // Differs from "send" only in case and really exists, so the refusal below comes from the
    // exact comparison and not from a missing folder.
    tree.MakeDir("Send");
    // "sendother" begins with the same letters as "send"; a bare prefix comparison would wrongly
    // place its file inside.
    tree.MakeFile("sendother/x");
    EXPECT_EQ(PathBelowFolder(file, tree.Path("send")), U("T1/a.MOT"));
    EXPECT_EQ(PathBelowFolder(file, tree.Path("send/")), U("T1/a.MOT"));
    // The ".." is resolved before comparing, and the result is the resolved relative path rather
    // than the one passed in.
    EXPECT_EQ(PathBelowFolder(tree.Path("send/T1/../T1/a.MOT"), tree.Path("send")), U("T1/a.MOT"));
    EXPECT_FALSE(PathBelowFolder(file, tree.Path("Send")));  // another folder on Linux
    EXPECT_FALSE(PathBelowFolder(tree.Path("sendother/x"), tree.Path("send")));
    // The folder itself does not count as below itself, and in the next line neither does a file
    // that doesn't exist.
    EXPECT_FALSE(PathBelowFolder(tree.Path("send"), tree.Path("send")));
    EXPECT_FALSE(PathBelowFolder(tree.Path("send/missing"), tree.Path("send")));
}

}  // namespace
}  // namespace hxr::transfer
