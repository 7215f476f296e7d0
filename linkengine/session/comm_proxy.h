// The object behind a library handle: it runs one agent process per connection (HxrLinkAgent to
// reach a terminal, HxrLinkListener to wait for terminals) and forwards each request to it as a
// message through the shared-memory link. The agent runs the real session, so a hanging port
// stays out of the caller's process and can always be ended with the agent.
//
// A thread of the proxy watches the running agent's process: an agent that ends by itself (it
// crashed or was killed) is reaped at once, and an asynchronous caller gets HXCOMM_NETDOWN in
// the event it waits for (event 3 for a listener, the running request's event for a client),
// instead of waiting for an answer that cannot come.
#pragma once

#include <hxcomm_records.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "linkengine/session/agent_link.h"
#include "linkengine/session/comm_term.h"
#include "linkengine/transport/shared_memory.h"
#include "platform/msg_api.h"
#include "platform/proc_child.h"
#include "platform/proc_end_watch.h"

class ML_Memory;

class CommProxy : public CommTerm {
  public:
    // Room CreateCmdLine needs (the longest port name is far shorter).
    static constexpr size_t kCmdLineSize = 64;
    // The protocol version asked for by Connect and Discovery.
    static constexpr uint16_t kAskedVersion = 512;
    // The version a connection asks for: 512, or 256 when HXR_PROTOCOL_VERSION is "256".
    static uint16_t AskedVersion();

    // Copies both records (null ones read as zeros); no agent yet. log: the session log path,
    // or null.
    CommProxy(HXCOMM_HTInfo* ht, HXCOMM_Param* param, const char* log);
    // Stops the agent (TerminateApp(10)) and closes the control block.
    ~CommProxy() override;

    // The port name of the port description into out (at least kCmdLineSize bytes); empty for
    // a kind without one. The server flag does not change the text.
    void CreateCmdLine(char* out, int server) const;

    HXCOMM_RESULT Connect(uint32_t seconds);
    HXCOMM_RESULT Discovery(uint32_t seconds, uint32_t unused);
    HXCOMM_RESULT Disconnect(uint32_t seconds);
    HXCOMM_RESULT Listen(int listen_arg);
    HXCOMM_RESULT StopListening();

    HXCOMM_RESULT PutFile(const char* local, const char* remote, uint32_t seconds, int overwrite,
                          int createfolder);
    HXCOMM_RESULT GetFile(const char* remote, const char* local, uint32_t seconds);
    HXCOMM_RESULT FindFile(const char* path, int* count, uint32_t seconds);
    HXCOMM_RESULT FindFileNext(HXCOMM_FileInfo* out);
    HXCOMM_RESULT RenameFile(const char* old_name, const char* new_name, uint32_t seconds);
    HXCOMM_RESULT RemoveFile(const char* name, uint32_t seconds);
    HXCOMM_RESULT StopRemoteServer(HXCOMM_RESULT code, uint32_t seconds);
    HXCOMM_RESULT SendMessageA(uint32_t a, uint32_t b, uint32_t c, uint32_t seconds);
    // data: 1,024 bytes (null: HXCOMM_INCOMPLETE).
    HXCOMM_RESULT SendData(uint32_t id, const char* data, uint32_t seconds);
    // The agent's answer to WM_AGENT_CANCEL. The proxy keeps no cancel flag of its own
    // (docs/engine.md, "Cancelling").
    HXCOMM_RESULT Cancel();
    // Hands the socket (a descriptor) to the listener; its answer.
    HXCOMM_RESULT SocketAccept(uint32_t socket);

    // The agent's connection state (0 while no control block is open).
    int IsConnect();
    void GetInfo(HXCOMM_HTInfo* ht, HXCOMM_Param* param, int);
    uint16_t* GetPortNo_Ptr();

    // Whether an agent runs for this handle (its window is known).
    bool HasAgent() const { return agent_window_ != 0; }
    plat::msg::HWND AgentWindow() const { return agent_window_; }
    pid_t AgentPid() const { return agent_.Valid() ? agent_.Pid() : -1; }
    // True once the running agent ended by itself (not stopped by this proxy): the handle is
    // over until the next Connect, Discovery or Listen.
    bool AgentEnded() const { return agent_ended_; }

    // Whether a path passes the argument checks (1 to 259 characters, no forbidden character).
    static bool IsValidPath(const char* path);

  protected:
    HXCOMM_RESULT CreateApp(int server, uint32_t seconds, int listen_arg);
    HXCOMM_RESULT TerminateApp(uint32_t seconds);
    HXCOMM_RESULT SendMess(CMessage* m, uint32_t seconds);

    // The agent program to start: the platform's program search for its name (the running
    // program's folder, the engine library's folder, PATH); empty when none is found.
    virtual std::string AgentProgram(int server) const;

    SharedMemory& ControlBlock() { return control_; }

  private:
    bool Asynchronous() const { return param_.hwnd != 0; }
    // Waits for the agent's window or its end, at most ms.
    void WaitForAgentWindow(int ms, int server);
    // Ends an agent that never became ready; its start-up result.
    HXCOMM_RESULT ReapFailedAgent(uint32_t seconds);
    // Opens the link to a started agent and hands it the parameters; false when impossible.
    bool OpenLink(int server, int listen_arg);
    // The result of a synchronous request as it arrives in the reply lane.
    struct ResultBytes {
        char bytes[kResultSize] = {};
        size_t count = 0;
        HXCOMM_RESULT Value() const;
    };
    // Waits up to seconds until all four bytes of the result are in, or the agent has ended.
    bool WaitResult(ResultBytes& got, uint32_t seconds);
    // Whether the agent process still runs (reaping it once it has ended).
    bool AgentRunning();
    // On the watching thread, when the agent has ended by itself: reaps it and reports the end
    // to an asynchronous caller.
    void OnAgentEnd();

    plat::proc::Child agent_;  // the agent process; not valid until one was started
    alignas(4) HXCOMM_HTInfo ht_;
    HXCOMM_Param param_;
    plat::msg::HWND agent_window_ = 0;  // 0 while no agent runs
    SharedMemory control_;
    uint32_t cursor_ = 0;  // next entry of the find-file listing in the control block

    // The watching thread reaps the agent, so every look at its exit status takes this lock.
    std::mutex agent_mutex_;
    bool listening_ = false;  // the agent is a listener
    std::atomic<bool> agent_ended_{false};
    // Event code of the last asynchronous request (set under the link lock).
    std::atomic<int> pending_event_{0};
    plat::proc::EndWatch agent_watch_;  // runs while an agent serves; last, so it stops first
};
