// A stand-in for the agent programs, played by this test program itself: a wrapper script
// starts it again with HXR_FAKE_AGENT=<mode>, and before any test runs it acts as an agent
// (hidden window, link block, control block) and exits.
//
// Modes: "serve" answers every request (below); "silent" makes its window but never answers
// WM_AGENT_READY; "nowindow" never makes a window; "stubborn" serves but ignores WM_CLOSE;
// "exit:<n>" exits at once with the HXCOMM_RESULT n (as an agent that fails at start).
//
// What a serving fake does with a request: ReqConnect/ReqDiscovery set the connection state 1
// and the terminal name "FAKE-HT"; ReqDisconnect sets state 0; ReqFindFile publishes three
// entries; ReqSendMessage(1, ...) hangs until cancelled (then HXCOMM_CANCELED) while the state
// shows busy (4 added); ReqSendMessage(0, b, ...) returns b. Everything else returns
// HXCOMM_OK. It describes what it got in the file names of the last entries of the control
// block (see the k*Entry numbers).
#pragma once

#include <string>

namespace fake_agent {

inline constexpr int kStartEntry = 997;  // "cmd=<port name> link=<link name> prog=<name>"
inline constexpr int kParamEntry =
    998;  // "hwnd=<n> msg=<n> send=<folder> recv=<folder> listen=<n>"
inline constexpr int kRequestEntry = 999;  // "<what> ... timeout=<n>"

// Writes an executable script into folder/<program> that starts this test program as a fake
// agent in `mode`; returns its path.
std::string MakeAgentScript(const std::string& folder, const std::string& program,
                            const std::string& mode);

}  // namespace fake_agent
