// What a proxy and its agent process agree on besides the two shared blocks: the programs, the
// window messages of the agent's hidden window, the link block's name and the byte sequence in
// its lanes.
//
// Request lane, per request: u16 message type, the message body, u32 timeout in seconds (the
// trailer). Reply lane: one i32 result per synchronous request. The first bytes after the agent
// starts are the 536-byte HXCOMM_Param and, for a listener, the 4-byte listen argument.
#pragma once

#include <hxcomm_records.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Agent window messages (both sides use these numbers).
inline constexpr uint32_t WM_AGENT_KICK = 0x83A2;       // a request is queued; lParam: timeout
inline constexpr uint32_t WM_AGENT_READY = 0x83A3;      // start serving; answered with 0x83A3
inline constexpr uint32_t WM_AGENT_CANCEL = 0x83A4;     // cancel the running request
inline constexpr uint32_t WM_AGENT_RECVLEVEL = 0x83A5;  // listener: receive level in lParam
inline constexpr uint32_t WM_AGENT_SOCKET = 0x83A6;     // listener: take over the socket (fd)

// The answer of an agent that has started serving.
inline constexpr int64_t kAgentReadyAnswer = 0x83A3;

// Exit codes of an agent that ended its own message loop: quit normally (also when its listening
// loop stopped, after it posted the last event), or its proxy's process was found gone.
inline constexpr int kAgentExitQuit = 0;
inline constexpr int kAgentExitParentGone = 1;

// Agent programs, found beside the running program, beside libHxrLinkEngine.so, in the installed
// agents' folder (libexec/hxr, relative to the library), then on PATH.
inline constexpr const char* kClientAgentProgram = "HxrLinkAgent";
inline constexpr const char* kListenerProgram = "HxrLinkListener";
// The path of that program as the proxy starts it; empty when there is none.
std::string FindAgentProgram(const char* name);

// Window class of the agent's hidden window.
inline constexpr const char* kAgentWindowClass = "DmyWindow";

// Byte counts in the lanes.
inline constexpr size_t kAgentParamSize = sizeof(HXCOMM_Param);  // 536
inline constexpr size_t kListenArgSize = 4;
inline constexpr size_t kTrailerSize = 4;
inline constexpr size_t kResultSize = 4;

// Longest link block name (the shared-memory transport keeps 63 characters).
inline constexpr size_t kMaxLinkName = 63;

// The link block's name for a port name: its first character (the underscore) replaced by 'C'
// for a client agent or 'S' for a listener, cut to kMaxLinkName. Empty for an empty port name.
std::string AgentLinkName(std::string_view port_name, bool server);

// The message number of the notifications a caller's parameters ask for, and whether they ask for
// progress notifications.
inline uint32_t NotifyMessage(const HXCOMM_Param& param) {
    return param.message & ~HXCOMM_MSG_NO_PROGRESS;
}
inline bool WantsProgress(const HXCOMM_Param& param) {
    return param.hwnd != 0 && (param.message & HXCOMM_MSG_NO_PROGRESS) == 0;
}
