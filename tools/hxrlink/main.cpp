// hxrlink [options] PORT COMMAND [ARGS]: one file command on a terminal, a batch of them in one
// connection, `listen`, where the PC waits for terminals and serves them, or `search` for the
// communication units and their terminals. Everything goes through the library's C interface,
// so each link runs in an agent process as for every other caller.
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
#include "tools/common/port_alias.h"
#include "tools/common/result_text.h"
#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"
#include "tools/hxrlink/agent_log.h"
#include "tools/hxrlink/api_listen.h"
#include "tools/hxrlink/api_search.h"
#include "tools/hxrlink/api_session.h"

namespace {

using namespace hxtools;

constexpr char kHelp[] = R"HELP(Usage: hxrlink [options] PORT COMMAND [ARGS]
       hxrlink [options] --batch FILE PORT
       hxrlink [options] PORT listen
       hxrlink [options] search

Moves files between this PC and a handheld terminal. Every link runs in an agent
process of the library (HxrLinkAgent, or HxrLinkListener for listen), found
beside this program.

PORT is tcp:HOST:PORT (or HOST:PORT), com:N, usb:N, a serial device path
(dev:PATH or /PATH, e.g. /dev/ttyUSB0) or a port name such as
_HXSOCK127.0.0.1_50000, _HXCOM3 or _HXUSB1. For the file commands the PC calls:
it connects to HOST:PORT, or opens the serial link; for listen it waits: on
HOST:PORT (tcp:PORT alone waits on every address), or for a terminal that calls
on the serial port. COM port N is ${HXR_PORT_DIR:-/dev/hxr}/COMN; a USB
communication unit (usb:N) must stay present, or the link ends.

Commands (paths on the terminal look like \RamDisk\a.txt or A:\data\x.dat):
  connect              connect, print the terminal's name, disconnect
  ls PATH              list a file or a folder (PATH ending in \): kind, size,
                       date, time, name
  put LOCAL REMOTE     send a file (REMOTE ending in \ keeps the local name)
  get REMOTE [LOCAL]   fetch a file (into the receive folder by default)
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
  --timeout SECONDS    every wait of the session, 1 ... 50 (default 30); for listen
                       also the wait for a call (default: wait until stopped)
  --send-folder DIR    folder of files sent (default: the current folder); relative
                       LOCAL paths of put are taken below it
  --recv-folder DIR    folder of files received (default: the current folder)
  --no-overwrite       put: refuse to replace an existing file on the terminal
  --no-create-folder   put: refuse to create missing folders on the terminal
  --time-set           send the PC's time with the connection
  --protocol 256|512   the protocol version to ask for (default 512)
  --log FILE           write the agent's session debug log (UTF-16LE) to FILE
  --window             the agent shows its progress window (with the port) while
                       files move, when a display is there (DISPLAY or
                       WAYLAND_DISPLAY); without one, or without the window
                       plug-in, the transfer runs as usual
  --batch FILE         run the commands of FILE, one a line, in one connection;
                       the first failure ends the batch
  --once               listen: serve one session, then end with its result
  --help               this text

Exit status: 0 when the result is HXCOMM_OK; 1 otherwise, with one line such as
"HXCOMM_FILENOTFOUND (-309)" on standard error; 2 for bad arguments.
)HELP";

int Usage(const std::string& error) {
    std::fprintf(stderr, "hxrlink: %s\nTry 'hxrlink --help'.\n", error.c_str());
    return kUsageStatus;
}

int Report(HXCOMM_RESULT r) {
    if (r != HXCOMM_OK) std::fprintf(stderr, "%s\n", ResultText(r).c_str());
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
int Finish(HXCOMM_RESULT r, hxlink::AgentLog& log) {
    const std::string error = log.Collect();
    if (!error.empty()) std::fprintf(stderr, "hxrlink: --log: %s\n", error.c_str());
    return Report(r);
}

int Listen(const std::string& port, const ToolOptions& o, SignalWatch& signals) {
    const PortChoice choice = ResolvePort(port, LinkRole::kWait);
    if (!choice.ok) return Usage(choice.error);
    for (const std::string* folder : {&o.send_folder, &o.recv_folder}) {
        if (!FolderExists(*folder)) return Usage("no such folder \"" + *folder + "\"");
    }
    DevicePortFolder device_folder;
    HXCOMM_HTInfo ht{};
    if (const auto status = Prepare(choice, device_folder, &ht)) return *status;
    hxlink::AgentLog log(o.log_path);
    if (const std::string error = log.Prepare(); !error.empty()) return Usage("--log: " + error);
    const HXCOMM_RESULT r = hxlink::ListenThroughAgent(ht, PortLabel(choice), o, signals);
    return Finish(r, log);
}

int RunCommands(const std::string& port, const std::vector<Command>& commands, const ToolOptions& o,
                SignalWatch& signals) {
    const PortChoice choice = ResolvePort(port, LinkRole::kCall);
    DevicePortFolder device_folder;
    HXCOMM_HTInfo ht{};
    if (const auto status = Prepare(choice, device_folder, &ht)) return *status;
    hxlink::AgentLog log(o.log_path);
    if (const std::string error = log.Prepare(); !error.empty()) return Usage("--log: " + error);
    HXCOMM_RESULT r = HXCOMM_OK;
    {
        hxlink::ApiSession session(o, signals, stdout);
        r = session.Open(ht);
        for (size_t i = 0; r == HXCOMM_OK && i < commands.size(); ++i) {
            r = session.Run(commands[i]);
            if (r != HXCOMM_OK && commands.size() > 1) {
                std::fprintf(stderr, "hxrlink: command %zu (%s) failed\n", i + 1,
                             commands[i].verb.c_str());
            }
        }
        const HXCOMM_RESULT closed = session.Close();
        if (r == HXCOMM_OK) r = closed;
    }
    return Finish(r, log);
}

}  // namespace

int main(int argc, char** argv) {
    SignalWatch signals;
    const ParsedArgs parsed =
        ParseArgs(std::vector<std::string>(argv + 1, argv + argc),
                  kOptTimeout | kOptFolders | kOptPutFlags | kOptTimeSet | kOptProtocol | kOptLog |
                      kOptBatch | kOptOnce | kOptWindow);
    if (!parsed.error.empty()) return Usage(parsed.error);
    const ToolOptions& o = parsed.options;
    if (o.help) {
        std::fputs(kHelp, stdout);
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
        return Report(hxlink::Search(signals, stdout));
    }
    const std::string& port = pos[0];
    const std::vector<std::string> words(pos.begin() + 1, pos.end());

    if (!o.batch_file.empty()) {
        if (!words.empty()) return Usage("--batch takes its commands from the file only");
        const BatchFile batch = ReadBatchFile(o.batch_file);
        if (!batch.error.empty()) return Usage(batch.error);
        std::vector<Command> commands;
        for (const BatchLine& line : batch.lines) {
            Command c;
            const std::string error = ParseCommand(line.words, kCmdAll, &c);
            if (!error.empty()) {
                return Usage(o.batch_file + ":" + std::to_string(line.number) + ": " + error);
            }
            commands.push_back(std::move(c));
        }
        if (commands.empty()) return Usage("no commands in \"" + o.batch_file + "\"");
        return RunCommands(port, commands, o, signals);
    }
    if (words.empty()) return Usage("missing COMMAND");
    if (words[0] == "listen") {
        if (words.size() > 1) return Usage("listen takes no arguments");
        return Listen(port, o, signals);
    }
    if (o.once) return Usage("--once belongs to listen");
    Command c;
    const std::string error = ParseCommand(words, kCmdAll, &c);
    if (!error.empty()) return Usage(error);
    return RunCommands(port, {c}, o, signals);
}
