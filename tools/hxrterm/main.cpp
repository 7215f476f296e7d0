// hxrterm: plays a handheld terminal, for trying the PC side without one.
//   hxrterm serve PORT --root DIR [--name NAME] [--once]   wait for the PC and serve DIR
//   hxrterm call PORT --name NAME COMMAND ARGS             call a PC that listens, run COMMAND
//   hxrterm call tcp:HOST:PORT --wait ... COMMAND ARGS     wait for the PC's call, run COMMAND
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "linkengine/session/comm_server.h"
#include "linkengine/session/version.h"
#include "tools/common/client_commands.h"
#include "tools/common/device_port_folder.h"
#include "tools/common/port_alias.h"
#include "tools/common/progress_display.h"
#include "tools/common/result_text.h"
#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"
#include "tools/common/version_text.h"
#include "tools/engine_common/client_session.h"
#include "tools/engine_common/progress_hook.h"
#include "tools/engine_common/serve_loop.h"
#include "tools/hxrterm/waiting_lan.h"

namespace {

using namespace hxtools;

constexpr char kHelp[] =
    R"HELP(Usage: hxrterm serve PORT --root DIR [--name NAME] [--once] [options]
       hxrterm call PORT --name NAME COMMAND ARGS [--wait] [options]

Plays a handheld terminal.

serve  waits for the PC to call on PORT and serves its requests with the file tree
       below DIR: terminal paths such as \RamDisk\a.txt or A:\x.dat map below DIR
       and never leave it. Runs until SIGINT/SIGTERM, or one session with --once.
call   calls a PC that listens on PORT (hxrlink listen) and runs one command:
         put LOCAL REMOTE     send a file to the PC (it lands in its receive folder)
         get REMOTE [LOCAL]   fetch a file from the PC's send folder
         ls PATH              list the PC's send folder
       With --wait (TCP only) the terminal waits on HOST:PORT for the PC to
       call it (a wireless destination's listen calls out to the terminal),
       then runs the command on that link.

PORT is tcp:HOST:PORT (or HOST:PORT), com:N, usb:N, a serial device path
(dev:PATH or /PATH, e.g. /dev/pts/5 or /dev/ttyUSB0) or a port name such as
_HXCOM2; for serve tcp:PORT alone waits on every address. Over a serial port
serve waits for the PC's call on the port and call opens the link itself. COM
port N is ${HXR_PORT_DIR:-/dev/hxr}/COMN; a device path is linked as COM1 of a
private temporary port folder for this run.

Options:
  --root DIR           serve: the terminal's file tree (must exist)
  --name NAME          the terminal's name, sent to the PC (default HXRTERM)
  --once               serve: one session, then end with its result
  --timeout SECONDS    every wait of the session, 1 ... 50 (default 30); for serve
                       also the wait for a call (default: wait until stopped)
  --wait               call: take the PC's call on tcp:HOST:PORT instead of calling
  --no-overwrite       call put: refuse to replace a file on the PC
  --no-create-folder   call put: refuse to create folders on the PC
  --time-set           send the time with the connection
  --protocol 256|512   call: protocol version to ask for (default 512)
  --log FILE           write the session debug log to FILE
  -h, --help           this text
  -V, --version        the version of the program and of the link library
  -t SECONDS           the same as --timeout

Exit status: 0 when the result is HXCOMM_OK; 1 otherwise, with one line such as
"HXCOMM_TIMEOUT (-312)" on standard error; 2 for bad arguments.
)HELP";

constexpr char kDefaultName[] = "HXRTERM";

int Usage(const std::string& error) {
    std::fprintf(stderr, "hxrterm: %s\nTry 'hxrterm --help'.\n", error.c_str());
    return kUsageStatus;
}

int Report(HXCOMM_RESULT r) {
    if (r != HXCOMM_OK) std::fprintf(stderr, "%s\n", ResultText(r).c_str());
    return ExitStatus(r);
}

int Serve(const std::vector<std::string>& words, const ToolOptions& o, SignalWatch& signals) {
    if (words.size() != 2) return Usage("serve takes PORT and nothing else");
    if (o.root.empty()) return Usage("serve needs --root DIR");
    std::error_code ec;
    if (!std::filesystem::is_directory(o.root, ec)) {
        return Usage("no such folder \"" + o.root + "\"");
    }
    const PortChoice choice = ResolvePort(words[1], LinkRole::kWait);
    if (!choice.ok) return Usage(choice.error);
    DevicePortFolder device_folder;
    if (!LinkDevice(choice, device_folder, "hxrterm")) return Report(HXCOMM_NOTINITIALISED);
    TransportPtr ml = MakeTransport(choice.port_name);
    if (!ml) return Report(HXCOMM_NOTINITIALISED);

    const std::string root = AbsoluteFolder(o.root);
    CommServer server;
    server.SetOwnName(server.ToWireText(o.name.c_str()).c_str());  // a terminal names itself
    server.SetML(ml.get(), o.log_path.empty() ? nullptr : o.log_path.c_str());
    server.NotifyDefaultPath(root.c_str(), root.c_str());
    server.SetTime(o.time_set ? 1 : 0);
    std::fprintf(stderr, "hxrterm: \"%s\" waits on %s serving %s\n", o.name.c_str(),
                 PortLabel(choice).c_str(), root.c_str());
    ServeConfig config;
    config.call_wait = o.timeout;
    config.call_wait_limited = o.timeout_given;
    config.timeout = o.timeout;
    config.once = o.once;
    config.tool = "hxrterm";
    config.peer = "PC";
    return Report(ServeLoop(server, config, signals));
}

// The link of call --wait: the PC's call taken on the TCP address and port the alias names.
TransportPtr WaitingTransport(const std::string& port_name) {
    HXCOMM_HTInfo info{};
    if (!PortRecord(port_name, &info) || info.cradle_type != HXCOMM_CRADLE_SOCK) return nullptr;
    return TransportPtr(new WaitingLan(info.ip_address, info.port_no));
}

int Call(const std::vector<std::string>& words, const ToolOptions& o, bool wait,
         SignalWatch& signals) {
    if (words.size() < 3) return Usage("call takes PORT, COMMAND and its arguments");
    Command c;
    const std::string error = ParseCommand(std::vector<std::string>(words.begin() + 2, words.end()),
                                           kCmdPut | kCmdGet | kCmdLs, &c);
    if (!error.empty()) return Usage(error);
    const PortChoice choice = ResolvePort(words[1], LinkRole::kCall);
    if (!choice.ok) return Usage(choice.error);
    if (wait && !choice.device.empty()) return Usage("--wait takes a TCP port");
    DevicePortFolder device_folder;
    if (!LinkDevice(choice, device_folder, "hxrterm")) return Report(HXCOMM_NOTINITIALISED);
    TransportPtr ml = wait ? WaitingTransport(choice.port_name) : MakeTransport(choice.port_name);
    if (!ml && wait) return Usage("--wait takes a TCP port (tcp:HOST:PORT)");
    if (!ml) return Report(HXCOMM_NOTINITIALISED);
    if (wait) {
        std::fprintf(stderr, "hxrterm: \"%s\" waits for the PC's call on %s\n", o.name.c_str(),
                     words[1].c_str());
    }

    ProgressDisplay progress;
    ClientSession session(o, stdout);
    session.client().SetOwnName(session.client().ToWireText(o.name.c_str()).c_str());
    signals.OnSignal([&session] { session.Cancel(); });
    HXCOMM_RESULT r = session.Open(ml.get());
    if (r == HXCOMM_OK) r = session.Run(c);
    const HXCOMM_RESULT closed = session.Close();
    signals.OnSignal({});
    return Report(r != HXCOMM_OK ? r : closed);
}

}  // namespace

int main(int argc, char** argv) {
    SignalWatch signals;
    // --wait is this tool's own; the shared reader takes the rest (before "--" only).
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto options_end = std::find(args.begin(), args.end(), "--");
    const auto wait_at = std::find(args.begin(), options_end, "--wait");
    const bool wait = wait_at != options_end;
    if (wait) args.erase(wait_at);
    ParsedArgs parsed = ParseArgs(args, kOptTimeout | kOptPutFlags | kOptTimeSet | kOptProtocol |
                                            kOptLog | kOptOnce | kOptRoot | kOptName);
    if (!parsed.error.empty()) return Usage(parsed.error);
    ToolOptions& o = parsed.options;
    if (o.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("%s\n", VersionText("hxrterm", hxr::kLinkLibraryVersion).c_str());
        return 0;
    }
    if (o.name.empty()) o.name = kDefaultName;
    const auto& words = parsed.positional;
    if (words.empty()) return Usage("missing serve or call");
    if (words[0] == "serve") {
        if (wait) return Usage("--wait belongs to call");
        return Serve(words, o, signals);
    }
    if (words[0] == "call") {
        if (o.once || !o.root.empty()) return Usage("--once and --root belong to serve");
        return Call(words, o, wait, signals);
    }
    return Usage("unknown mode \"" + words[0] + "\" (serve or call)");
}
