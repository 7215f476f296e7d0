// One turn of the listener's loop: a wait for a terminal and, when one came, its session; and
// what the result means for listening. Kept apart from the process so that it runs in-process
// under tests and fuzzing.
#pragma once

#include <hxcomm_records.h>

#include <cstdint>

class CommServer;

namespace agents {

// What a cycle tells the world. The listener process answers with its window, its control
// block and its debug pane.
class ListenHooks {
  public:
    virtual ~ListenHooks() = default;
    // Debug text (the hidden window's pane).
    virtual void Text(const char* text) = 0;
    // A wait for a terminal starts (event 1).
    virtual void Listening() = 0;
    // A terminal connected and is about to be served (event 2).
    virtual void Accepted(const char* name) = 0;
    // Its session has ended.
    virtual void Served() = 0;
    // Waits ms milliseconds; may end early when the process is to end.
    virtual void Pause(int ms) = 0;
};

struct ListenTimes {
    uint32_t listen_seconds = 20;  // the wait for a terminal, and for its first request
    uint32_t accept_seconds = 40;  // each wait for a request while a terminal is served
};

class ListenCycle {
  public:
    ListenCycle(CommServer& server, ListenHooks& hooks, ListenTimes times = {})
        : server_(server), hooks_(hooks), times_(times) {}

    // One wait for a terminal and, when one came, its session. *stop: listening is to end,
    // which only the local side can cause (a port that cannot be used, a cancel); nothing a
    // peer sends ends listening.
    HXCOMM_RESULT Run(bool* stop);

  private:
    HXCOMM_RESULT Serve();

    CommServer& server_;
    ListenHooks& hooks_;
    ListenTimes times_;
};

}  // namespace agents
