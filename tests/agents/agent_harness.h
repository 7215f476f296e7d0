// What the agent tests share: a fresh folder per test, child processes with captured output,
// loopback ports, and a message window that collects the agents' notifications.
#pragma once

#include <hxcomm.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/msg_api.h"
#include "support/loopback_port.h"
#include "support/pty_relay.h"

namespace agenttest {

namespace fs = std::filesystem;

// A folder of its own, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A program of HXR_BIN_DIR (or a full path) run in folder cwd; stdout and stderr go to files
// there named after tag. Killed and reaped when still running at the end.
class Process {
  public:
    Process(const std::string& program, const std::vector<std::string>& args, const fs::path& cwd,
            const std::string& tag);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void Kill();
    // The exit status (128 + signal for a killed one) once it ended within limit, else -1
    // (and the process is killed). `pump`: serve this thread's messages meanwhile.
    int Wait(std::chrono::milliseconds limit, bool pump = false);
    std::string Err() const;

  private:
    pid_t pid_ = -1;
    fs::path out_path_;
    fs::path err_path_;
};

// A serial line on two pseudo-terminals joined by a relay: COM1 is the PC's end and COM2 the
// terminal's, in a port folder of dir that the agents and hxrterm inherit (HXR_PORT_DIR, unset
// at the end), with the folders "terminal" (what hxrterm serves) and "local" beside it. The
// relay starts with Start, after any pace or fault plan is set.
class SerialLine {
  public:
    explicit SerialLine(const TempDir& dir);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    bool ok() const { return pc_.ok() && term_.ok(); }
    void Start() { relay_.Start(); }
    sio_test::PtyRelay& relay() { return relay_; }
    const fs::path& root() const { return root_; }
    const fs::path& local() const { return local_; }
    // The PC's end as a connection record.
    static HXCOMM_HTInfo PcEnd();

  private:
    sio_test::RawPty pc_;
    sio_test::RawPty term_;
    fs::path ports_;
    fs::path root_;
    fs::path local_;
    sio_test::PtyRelay relay_;
};

// hxrterm serving the line's terminal folder on its end as `name`, given a moment to open it.
std::unique_ptr<Process> ServeLine(const SerialLine& line, const TempDir& dir,
                                   const std::string& name);

// The terminal simulator serving root on a fresh loopback port.
class Terminal {
  public:
    // extra: more options of "hxrterm serve".
    Terminal(const fs::path& root, const std::string& name, const fs::path& cwd,
             const std::vector<std::string>& extra = {});
    int port() const { return port_; }
    bool ready() const { return ready_; }
    std::string Err() const { return process_.Err(); }

  private:
    int port_;
    Process process_;
    bool ready_ = false;
};

using testsupport::FreePort;
using testsupport::WaitListening;

std::string ReadFile(const fs::path& p);
void WriteFile(const fs::path& p, const std::string& bytes);
std::string RandomBytes(size_t n, unsigned seed);
// Names in folder (not recursive), sorted.
std::vector<std::string> Names(const fs::path& folder);
// A plain data block numbered `number` of `bytes` literal bytes (one run-length chunk of at
// most 127).
std::string PlainBlock(uint16_t number, size_t bytes);

HXCOMM_HTInfo SocketPort(uint16_t kind, int port);
HXCOMM_Param Folders(const fs::path& send, const fs::path& recv, HXCOMM_HWND hwnd = 0,
                     uint32_t message = 0);

// Serves this thread's messages until done() or limit; the result of done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A window of the test thread that keeps every (event, value) it receives.
class EventWindow {
  public:
    static constexpr uint32_t kMessage = plat::msg::WM_USER + 2324;

    EventWindow();
    ~EventWindow();
    HXCOMM_HWND hwnd() const { return hwnd_; }

    struct Event {
        uint64_t code;
        int64_t value;
    };
    const std::vector<Event>& events() const { return events_; }
    size_t Count(uint64_t code) const;
    size_t Count(uint64_t code, int64_t value) const;
    // The codes in arrival order, progress (9) left out.
    std::vector<uint64_t> Codes() const;
    // Serves messages until an event of that code (and value, when given) has come.
    bool WaitFor(uint64_t code, std::chrono::milliseconds limit);
    bool WaitFor(uint64_t code, int64_t value, std::chrono::milliseconds limit);
    // Progress records read at the address of event 9 (this process's view of the block).
    const std::vector<HXCOMM_TransProgress>& progress() const { return progress_; }

  private:
    plat::msg::HWND hwnd_ = 0;
    std::vector<Event> events_;
    std::vector<HXCOMM_TransProgress> progress_;
};

}  // namespace agenttest
