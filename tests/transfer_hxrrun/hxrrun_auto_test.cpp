// hxrrun auto as a process against hxrterm terminals: a JSON line per destination and command,
// exit 0 only when every command succeeded.
#include <QJsonDocument>
#include <QJsonObject>

#include "hxrrun_fixture.h"

namespace hxrruntest {
namespace {

// Runs hxrrun auto as a process against terminals that are processes too, then checks its exit
// status, its JSON lines and the files on both sides. The order matters: Serve starts a terminal
// and returns its port, WriteAuto puts the ports and commands into the settings file, and only
// then can Run read them. The terminals stay in the fixture for the whole test.
class HxrrunAutoTest : public HxrrunTest {
  protected:
    // A terminal serving its own tree on a free port.
    int Serve(const std::string& tree, const std::string& name) {
        const int port = tooltest::FreePort();
        terminals_.push_back(std::make_unique<tooltest::ToolProcess>(
            "hxrterm",
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     (root_ / tree).string(), "--name", name},
            root_, "serve-" + name));
        // Waits until the terminal accepts connections, so that a run started next doesn't meet a
        // port that isn't open yet.
        EXPECT_TRUE(tooltest::WaitListening(port)) << terminals_.back()->Err();
        return port;
    }
    // Setting 1 on the given terminals with the given commands (Cmd, local, remote, new).
    void WriteAuto(const std::vector<int>& ports, int stop_on_error,
                   const std::vector<std::vector<std::string>>& commands) const {
        std::vector<std::string> lines{"[AutoFileTransParam1]",
                                       "RecvDir=" + Path("recv"),
                                       "SendDir=" + Path("send"),
                                       "ExistSubRecvDir=1",
                                       "RetryCount=0",
                                       "StopOnErr=" + std::to_string(stop_on_error),
                                       "PortNum=" + std::to_string(ports.size())};
        // Entries are numbered from 0 and PortNum gives their count, so two ports yield Port0 and
        // Port1. With no ports the section holds no destination at all.
        for (size_t i = 0; i < ports.size(); ++i) {
            const std::string n = std::to_string(i);
            lines.insert(
                lines.end(),
                {"Port" + n + "=127.0.0.1", "Select" + n + "=1", "CradleType" + n + "=10",
                 "PortNo" + n + "=" + std::to_string(ports[i]), "TermIP" + n + "=127.0.0.1"});
        }
        lines.push_back("CmdNum=" + std::to_string(commands.size()));
        // Each command must hold four strings, empty where a kind has no use for one; a shorter
        // list would be read past its end.
        for (size_t i = 0; i < commands.size(); ++i) {
            const std::string n = std::to_string(i);
            lines.insert(lines.end(), {"Cmd" + n + "=" + commands[i][0],
                                       "LocalFileName" + n + "=" + commands[i][1],
                                       "RemoteFileName" + n + "=" + commands[i][2],
                                       "NewFile" + n + "=" + commands[i][3]});
        }
        // Adds the system block with the current search_timeout_, so a test that wants another
        // value has to set it before calling WriteAuto.
        WriteSettings(lines);
    }
    // Parses each output line as a document of its own. A line that isn't JSON fails the test but
    // still adds an empty object, so the number of objects equals the number of lines.
    static std::vector<QJsonObject> JsonLines(const std::string& out) {
        std::vector<QJsonObject> lines;
        for (const std::string& l : Lines(out)) {
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(l), &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << l;
            lines.push_back(doc.object());
        }
        return lines;
    }

    // As a member of the derived class this is destroyed before the base class's temp folder,
    // which the terminals serve from.
    std::vector<std::unique_ptr<tooltest::ToolProcess>> terminals_;
};

TEST_F(HxrrunAutoTest, RunsTheListOnEveryDestination) {
    tooltest::WriteFile(root_ / "send" / "up.txt", "to the terminals");
    std::vector<int> ports;
    for (const char* name : {"HT-0", "HT-1"}) {
        tooltest::WriteFile(root_ / name / "keep.txt", std::string("kept on ") + name);
        tooltest::WriteFile(root_ / name / "old.txt", "renamed");
        // The folder and the terminal's name are the same string, which is why the received files
        // are looked for below recv/HT-0 and recv/HT-1.
        ports.push_back(Serve(name, name));
    }
    // Kind 0 sends, 1 receives and 2 renames on the terminal; the last command takes no names.
    WriteAuto(ports, 1,
              {{"0", "up.txt", "\\up.txt", ""},
               {"1", "keep.txt", "\\keep.txt", ""},
               {"2", "", "\\old.txt", "\\new.txt"},
               {"5", "", "", ""}});
    const tooltest::Finished f = Run({"auto", "1"});
    EXPECT_EQ(f.status, 0) << f.err;
    const std::vector<QJsonObject> lines = JsonLines(f.out);
    // Two destinations times four commands make 8 lines. ASSERT guards the index used below.
    ASSERT_EQ(lines.size(), 8u) << f.out;
    for (const QJsonObject& l : lines) {
        EXPECT_TRUE(l["success"].toBool()) << f.out;
        EXPECT_EQ(l["code"].toInt(), 0);
        // Both terminals share this address and differ only in port, so the line can't tell them
        // apart; the files checked below do.
        EXPECT_EQ(l["destination"].toString(), QStringLiteral("127.0.0.1"));
    }
    // Compares the whole object, so a missing or additional key fails too. Index 2 is the rename
    // on the first destination.
    EXPECT_EQ(lines[2], (QJsonObject{{"destination", "127.0.0.1"},
                                     {"kind", 2},
                                     {"local", ""},
                                     {"remote", "\\old.txt"},
                                     {"new", "\\new.txt"},
                                     {"success", true},
                                     {"code", 0}}));
    for (const char* name : {"HT-0", "HT-1"}) {
        EXPECT_EQ(tooltest::ReadFile(root_ / name / "up.txt"), "to the terminals");
        EXPECT_TRUE(fs::exists(root_ / name / "new.txt"));
        EXPECT_EQ(tooltest::ReadFile(root_ / "recv" / name / "keep.txt"),
                  std::string("kept on ") + name);
    }
    EXPECT_TRUE(TempLeftovers().empty());
}

TEST_F(HxrrunAutoTest, AFailingCommandFailsTheRun) {
    tooltest::WriteFile(root_ / "HT-0" / "keep.txt", "kept");
    // With stop_on_error 0 the list goes on after the failure, so the second command still
    // delivers its file, yet the exit status is 1.
    WriteAuto({Serve("HT-0", "HT-0")}, 0,
              {{"1", "missing.txt", "\\missing.txt", ""}, {"1", "keep.txt", "\\keep.txt", ""}});
    const tooltest::Finished f = Run({"auto", "1"});
    EXPECT_EQ(f.status, 1) << f.err;
    const std::vector<QJsonObject> lines = JsonLines(f.out);
    ASSERT_EQ(lines.size(), 2u) << f.out;
    EXPECT_EQ(lines[0]["remote"].toString(), QStringLiteral("\\missing.txt"));
    EXPECT_FALSE(lines[0]["success"].toBool());
    EXPECT_NE(lines[0]["code"].toInt(), 0);
    EXPECT_TRUE(lines[1]["success"].toBool()) << f.out;
    EXPECT_EQ(tooltest::ReadFile(root_ / "recv" / "HT-0" / "keep.txt"), "kept");
}

TEST_F(HxrrunAutoTest, AnUnreachableTerminalFailsItsCommands) {
    // A closed port on 127.0.0.1: the connection is refused until the search gives up.
    search_timeout_ = 2;
    WriteAuto({tooltest::FreePort()}, 1, {{"5", "", "", ""}});
    const tooltest::Finished f = Run({"auto", "1"});
    EXPECT_EQ(f.status, 1) << f.err;
    const std::vector<QJsonObject> lines = JsonLines(f.out);
    // The command is still reported on a line of its own although no terminal was reached.
    ASSERT_EQ(lines.size(), 1u) << f.out;
    EXPECT_FALSE(lines[0]["success"].toBool());
    EXPECT_NE(lines[0]["code"].toInt(), 0);
}

TEST_F(HxrrunAutoTest, RefusesBadArguments) {
    WriteAuto({}, 1, {});
    // Wrong arguments exit with 2: no number, a number other than 1 or 2, and one argument too
    // many.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"auto"}, {"auto", "3"}, {"auto", "1", "2"}}) {
        EXPECT_EQ(Run(args).status, 2);
    }
    // Valid arguments, but WriteAuto fills only the first setting, so this is a failed run with
    // status 1 and not a usage error.
    const tooltest::Finished f = Run({"auto", "2"});
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, "hxrrun: auto 2: no destination of [AutoFileTransParam2] is selected\n");
}

}  // namespace
}  // namespace hxrruntest
