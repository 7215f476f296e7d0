// hxrlink [options] PORT [COMMAND [ARGS]]: file commands on a terminal, a batch of them in one
// connection, an interactive shell, `listen`, where the PC waits for terminals and serves them,
// or `search` for the communication units and their terminals. Everything goes through the
// library's C interface, so each link runs in an agent process as for every other caller.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tools/common/batch_file.h"
#include "tools/common/client_commands.h"
#include "tools/common/device_port_folder.h"
#include "tools/common/error_line.h"
#include "tools/common/port_alias.h"
#include "tools/common/result_text.h"
#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"
#include "tools/common/version_text.h"
#include "tools/hxrlink/agent_log.h"
#include "tools/hxrlink/api_listen.h"
#include "tools/hxrlink/api_search.h"
#include "tools/hxrlink/api_session.h"
#include "tools/hxrlink/command_runner.h"
#include "tools/hxrlink/port_check.h"
#include "tools/hxrlink/shell.h"

namespace {

using namespace hxtools;

constexpr char kHelp[] = R"HELP(Usage: hxrlink [options] PORT [COMMAND [ARGS]]
       hxrlink [options] --batch FILE PORT      (FILE "-": standard input)
       hxrlink [options] PORT listen
       hxrlink [options] search

Moves files between this PC and a handheld terminal. Without a COMMAND it connects
once and gives a prompt (type help there). Every link runs in an agent process of
the library (HxrLinkAgent, or HxrLinkListener for listen).

PORT is tcp:HOST:PORT (or HOST:PORT; HOST an IPv4 address or a host name), com:N,
usb:N, a serial device path (dev:PATH or /PATH, e.g. /dev/ttyUSB0) or a port name
such as _HXSOCK127.0.0.1_50000, _HXCOM3 or _HXUSB1. For the file commands the PC
calls: it connects to HOST:PORT, or opens the serial link; for listen it waits: on
HOST:PORT (tcp:PORT alone waits on every address), or for a terminal that calls on
the serial port. COM port N is ${HXR_PORT_DIR:-/dev/hxr}/COMN; a USB communication
unit (usb:N) must stay present, or the link ends.

Commands (paths on the terminal look like \RamDisk\a.txt or A:\data\x.dat):
  connect              connect, print the terminal's name, disconnect
  ls PATH              list a file or a folder (PATH ending in \): kind, size,
                       date, time, name; * and ? in the last name match names;
                       a path that is not there is an error
  put LOCAL REMOTE     send a file (REMOTE ending in \ keeps the local name);
                       LOCAL "-" sends standard input
  put LOCAL... FOLDER  send several files (with -r folders too) into FOLDER
  get REMOTE [LOCAL]   fetch a file (into the receive folder by default); LOCAL
                       "-" writes it to standard output
  get REMOTE... FOLDER fetch several files into the local FOLDER; * and ? in the
                       last name of REMOTE match terminal names; -r fetches folders
  mv OLD NEW           rename or move a file or folder on the terminal
  rm PATH              remove a file or an empty folder on the terminal
  stop CODE            end the peer's serving session with CODE (a number such as
                       -314 or a name such as HXCOMM_REFUSED)
  listen               wait for terminals and serve their requests: files they send
                       go into the receive folder, files they fetch come from the
                       send folder; runs until SIGINT/SIGTERM (or one session with
                       --once)
  search               list the USB communication units attached now, one line
                       each ("unit usb:3 (COM3)"), then the terminals sitting in
                       them ("terminal "HT-01" in usb:3 (COM3)"); takes no PORT;
                       ends within 8 s (a signal ends it once the search is over)

Options:
  -t, --timeout SECONDS  every wait of the session, 1 ... 50 (default 30); for
                       listen also the wait for a call (default: wait until stopped)
  -r, --recursive      put and get: folders with everything below them
  -q, --quiet          errors only: no progress, no totals
  -v, --verbose        each step on standard error
  --progress           show progress even when standard error is no terminal
  --keep-going         a failed command or file does not stop the rest; the exit
                       status is the first failure's
  --send-folder DIR    folder of files sent (default: the current folder); relative
                       LOCAL paths of put are taken below it
  --recv-folder DIR    folder of files received (default: the current folder)
  --no-overwrite       put: refuse to replace a file on the terminal; get: refuse
                       to replace a local file
  --no-create-folder   put: refuse to create missing folders on the terminal
  --time-set           send the PC's time with the connection
  --protocol 256|512   the protocol version to ask for (default 512)
  --log FILE           write the agent's session debug log (UTF-16LE) to FILE
  --window             the agent shows its progress window (with the port) while
                       files move, when a display is there (DISPLAY or
                       WAYLAND_DISPLAY)
  --batch FILE         run the commands of FILE, one a line, in one connection;
                       the first failure ends the batch (unless --keep-going)
  --once               listen: serve one session, then end with its result
  -h, --help           this text
  -V, --version        the version of hxrlink and of the link library

Exit status:
  0    done
  1    the operation failed; standard error has one line per failure:
       "hxrlink: <what>: <why> (HXCOMM_FILENOTFOUND (-309))"
  2    bad usage (options, port or command)
  130  stopped by SIGINT once the running transfer was cancelled (143: SIGTERM);
       listen ends with 0 on either signal
)HELP";

int Usage(const std::string& error) {
    std::fprintf(stderr, "hxrlink: %s\nTry 'hxrlink --help'.\n", error.c_str());
    return kUsageStatus;
}

int Report(HXCOMM_RESULT r, const std::string& what = {}, const std::string& why = {}) {
    PrintFailure("hxrlink", Failure{what, why, r});
    return ExitStatus(r);
}

bool FolderExists(const std::string& folder) {
    std::error_code ec;
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

// The port's record for the C interface, with a device given by path linked first; an exit
// status when that failed.
std::optional<int> Prepare(const PortChoice& choice, DevicePortFolder& device_folder,
                           HXCOMM_HTInfo* ht) {
    if (!choice.ok) return Usage(choice.error);
    if (!LinkDevice(choice, device_folder, "hxrlink")) return Report(HXCOMM_NOTINITIALISED);
    if (!PortRecord(choice.port_name, ht))
        return Usage("invalid port \"" + choice.port_name + "\"");
    return std::nullopt;
}

// Ends a run that may have written a log: the agent has ended, so its log is complete.
void CollectLog(hxlink::AgentLog& log) {
    const std::string error = log.Collect();
    if (!error.empty()) std::fprintf(stderr, "hxrlink: --log: %s\n", error.c_str());
}

int Listen(const std::string& port, const ToolOptions& o, SignalWatch& signals) {
    const PortChoice choice = ResolvePort(port, LinkRole::kWait);
    if (!choice.ok) return Usage(choice.error);
    for (const std::string* folder : {&o.send_folder, &o.recv_folder}) {
        if (!FolderExists(*folder)) return Usage("no such folder \"" + *folder + "\"");
    }
    const std::string label = PortLabel(choice);
    // A serial port is opened first, so that a missing one fails at once.
    if (const std::string problem = hxlink::SerialProblem(choice); !problem.empty()) {
        return Report(HXCOMM_NOTFOUND, "listen on " + label, problem);
    }
    if (const std::string problem = hxlink::AgentProblem(true); !problem.empty()) {
        return Report(HXCOMM_NOTINITIALISED, "listen on " + label, problem);
    }
    DevicePortFolder device_folder;
    HXCOMM_HTInfo ht{};
    if (const auto status = Prepare(choice, device_folder, &ht)) return *status;
    hxlink::AgentLog log(o.log_path);
    if (const std::string error = log.Prepare(); !error.empty()) return Usage("--log: " + error);
    const HXCOMM_RESULT r = hxlink::ListenThroughAgent(ht, label, o, signals);
    CollectLog(log);
    return Report(r, r == HXCOMM_OK ? "" : "listen on " + label);
}

// Where the commands come from: a fixed list, or lines read one by one (a batch on standard
// input runs each line as it comes).
struct CommandSource {
    std::vector<Command> commands;
    bool interactive = false;
};

int RunCommands(const std::string& port, const CommandSource& source, const ToolOptions& o,
                SignalWatch& signals) {
    const PortChoice choice = ResolvePort(port, LinkRole::kCall);
    if (!choice.ok) return Usage(choice.error);
    const std::string label = PortLabel(choice);
    if (const std::string problem = hxlink::SerialProblem(choice); !problem.empty()) {
        return Report(HXCOMM_NOTFOUND, "connect to " + label, problem);
    }
    DevicePortFolder device_folder;
    HXCOMM_HTInfo ht{};
    if (const auto status = Prepare(choice, device_folder, &ht)) return *status;
    hxlink::AgentLog log(o.log_path);
    if (const std::string error = log.Prepare(); !error.empty()) return Usage("--log: " + error);
    HXCOMM_RESULT first = HXCOMM_OK;
    {
        hxlink::ApiSession session(o, signals);
        hxlink::ConnectWatch watch(choice, o);
        if (o.verbose) std::fprintf(stderr, "hxrlink: connecting to %s\n", label.c_str());
        const HXCOMM_RESULT opened = session.Open(ht, [&watch] { watch.Poll(); });
        if (opened != HXCOMM_OK) {
            session.Close();
            CollectLog(log);
            Report(opened, "connect to " + label, watch.Why(opened));
            return RunStatus(opened, signals.Number());
        }
        if (o.verbose) {
            std::fprintf(stderr, "hxrlink: connected to terminal \"%s\"\n",
                         session.terminal_name().c_str());
        }
        hxlink::CommandRunner runner(session, o, stdout);
        if (source.interactive) {
            first = hxlink::RunShell(runner, session, o, label, signals);
        } else {
            for (const Command& c : source.commands) {
                const HXCOMM_RESULT r = runner.Run(c);
                if (r != HXCOMM_OK && first == HXCOMM_OK) first = r;
                if (r != HXCOMM_OK && (!o.keep_going || !session.connected())) break;
                if (signals.Fired()) break;
            }
        }
        const HXCOMM_RESULT closed = session.Close();
        if (first == HXCOMM_OK && closed != HXCOMM_OK) {
            first = closed;
            Report(closed, "disconnect from " + label);
        }
    }
    CollectLog(log);
    return RunStatus(first, signals.Number());
}

// The commands of a batch file ("-": standard input); an exit status when it is bad.
std::optional<int> ReadBatch(const std::string& path, std::vector<Command>* commands) {
    const BatchFile batch = ReadBatchFile(path);
    if (!batch.error.empty()) return Usage(batch.error);
    const std::string name = path == "-" ? "standard input" : path;
    for (const BatchLine& line : batch.lines) {
        Command c;
        const std::string error = ParseCommand(line.words, kCmdAll | kCmdMany, &c);
        if (!error.empty()) return Usage(name + ":" + std::to_string(line.number) + ": " + error);
        commands->push_back(std::move(c));
    }
    if (commands->empty())
        return Usage("no commands in " + (path == "-" ? name : "\"" + path + "\""));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    SignalWatch signals;
    const ParsedArgs parsed =
        ParseArgs(std::vector<std::string>(argv + 1, argv + argc),
                  kOptTimeout | kOptFolders | kOptPutFlags | kOptTimeSet | kOptProtocol | kOptLog |
                      kOptBatch | kOptOnce | kOptWindow | kOptVerbosity | kOptMany);
    if (!parsed.error.empty()) return Usage(parsed.error);
    const ToolOptions& o = parsed.options;
    if (o.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("%s\n", VersionText("hxrlink", hxcommGetVersion()).c_str());
        return 0;
    }
    // The agents' connections ask for the version chosen here.
    if (o.protocol == 0x100) setenv("HXR_PROTOCOL_VERSION", "256", 1);
    const auto& pos = parsed.positional;
    if (pos.empty()) return Usage("missing PORT");
    if (pos[0] == "search") {
        if (pos.size() > 1) return Usage("search takes no arguments");
        if (!o.batch_file.empty() || o.once || o.timeout_given || o.window) {
            return Usage(
                "search takes no --batch, --once, --timeout or --window (it ends within 8 s)");
        }
        return Report(hxlink::Search(signals, stdout), "search");
    }
    const std::string& port = pos[0];
    const std::vector<std::string> words(pos.begin() + 1, pos.end());

    CommandSource source;
    if (!o.batch_file.empty()) {
        if (!words.empty()) return Usage("--batch takes its commands from the file only");
        if (const auto status = ReadBatch(o.batch_file, &source.commands)) return *status;
        return RunCommands(port, source, o, signals);
    }
    if (words.empty()) {
        if (o.once) return Usage("--once belongs to listen");
        source.interactive = true;
        return RunCommands(port, source, o, signals);
    }
    if (words[0] == "listen") {
        if (words.size() > 1) return Usage("listen takes no arguments");
        return Listen(port, o, signals);
    }
    if (o.once) return Usage("--once belongs to listen");
    Command c;
    const std::string error = ParseCommand(words, kCmdAll | kCmdMany, &c);
    if (!error.empty()) return Usage(error);
    source.commands.push_back(c);
    return RunCommands(port, source, o, signals);
}
