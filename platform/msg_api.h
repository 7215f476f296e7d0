// Message windows, thread queues, timers and message loops, within a process and between the
// processes of one user. A window is a non-zero 32-bit id owned by the thread that made it; it
// has a procedure, a class name and a title. Post queues a message and returns at once; send
// waits for the procedure's result. Every thread has a queue with two lanes: messages sent to its
// windows are served first, and also while the thread itself waits inside a send (so two threads
// or processes sending to each other never deadlock); posted messages are served in order.
// Between processes windows are reached through abstract Unix-domain sockets of the namespace
// HXR_IPC_NS (default "u<uid>"), accepted only from the same user; docs/msg.md has the design.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::msg {

// Window id: never 0 for a window, never an address.
using HWND = uint32_t;

// Message numbers keep the values of the system the protocol was designed on.
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_USER = 0x0400;

// One queued message. hwnd 0 is a thread message. fd is a descriptor that travels with the
// message (-1 for none); whoever holds the Msg owns it (DispatchMessage takes it over).
struct Msg {
    HWND hwnd = 0;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    int fd = -1;
};

// The window procedure: (window, message, wParam, lParam) -> result. It runs on the owner thread.
using WndProc = std::function<int64_t(HWND, uint32_t, uint64_t, int64_t)>;

// Longest class name and title kept (longer texts are cut).
inline constexpr size_t kMaxWindowText = 255;

// Makes a window owned by the calling thread (which gets a queue). Returns 0 when no id could be
// reserved or the procedure is empty.
HWND CreateWindow(std::string_view class_name, std::string_view title, WndProc proc);
// Calls the procedure with WM_DESTROY, then removes the window: later posts fail, pending sends
// end with 0. Only the owner thread may destroy a window. A thread's windows are removed when
// the thread ends (without WM_DESTROY).
bool DestroyWindow(HWND hwnd);
// The default handling: WM_CLOSE destroys the window; everything gives 0.
int64_t DefWindowProc(HWND hwnd, uint32_t message, uint64_t wParam, int64_t lParam);

// True while the window exists, in this process or another one of the namespace.
bool IsWindow(HWND hwnd);

struct WindowInfo {
    HWND hwnd = 0;
    pid_t pid = 0;            // owner process
    uint64_t start_time = 0;  // owner's start time (clock ticks after boot, from procfs)
    pid_t tid = 0;            // owner thread
    uint64_t serial = 0;      // creation order within the owner process
    std::string class_name;
    std::string title;
};

// Everything known of a window; nothing when it does not exist.
std::optional<WindowInfo> DescribeWindow(HWND hwnd);
// Empty texts and 0 when the window does not exist.
std::string GetWindowText(HWND hwnd);
std::string GetClassName(HWND hwnd);
pid_t WindowProcess(HWND hwnd);
pid_t WindowThread(HWND hwnd);
// Own windows only (the title lives with the owner process).
bool SetWindowText(HWND hwnd, std::string_view title);

// The windows of the namespace, filtered by owner process and exact class name, ordered by
// process and creation.
std::vector<WindowInfo> EnumWindowInfos(std::optional<pid_t> pid = std::nullopt,
                                        std::optional<std::string_view> class_name = std::nullopt);
std::vector<HWND> EnumWindows(std::optional<pid_t> pid = std::nullopt,
                              std::optional<std::string_view> class_name = std::nullopt);
// The first window of class class_name made by process pid; 0 when there is none.
HWND FindWindowOf(pid_t pid, std::string_view class_name);

// Queues a message for the window's thread and returns at once. Messages from one thread to one
// window arrive in the order posted. fd (optional) is duplicated: the caller keeps its own.
// False when the window does not exist, its process is gone or too much is queued towards it.
bool PostMessage(HWND hwnd, uint32_t message, uint64_t wParam, int64_t lParam, int fd = -1);
// Runs the window's procedure on its thread and returns its result; to an own window it is a
// direct call. While waiting, the caller serves messages sent to its own windows. 0 at once when
// the window does not exist or its owner (thread or process) ends before answering.
int64_t SendMessage(HWND hwnd, uint32_t message, uint64_t wParam, int64_t lParam, int fd = -1);
// Inside a procedure: the descriptor carried by the message being handled, which the caller now
// owns; -1 when there is none. A descriptor nobody takes is closed after the procedure returns.
int TakeMessageFd();

// The calling thread's id (the kernel's thread id), as PostThreadMessage expects it.
pid_t CurrentThreadId();
// Gives the calling thread its queue (GetMessage, PeekMessage and window creation do it too).
void EnsureQueue();
// Queues a thread message (hwnd 0) for thread tid of this process; false when that thread has
// no queue.
bool PostThreadMessage(pid_t tid, uint32_t message, uint64_t wParam, int64_t lParam);
// Asks the calling thread's loop to end: GetMessage returns false once nothing else is posted.
void PostQuitMessage(int exit_code);

// Waits for the next posted, timer or quit message, serving sent messages meanwhile. False for
// WM_QUIT (wParam = the exit code).
bool GetMessage(Msg& out);
// Serves sent messages, then takes (or with remove false, only looks at) the next posted, quit
// or timer message; false when there is none.
bool PeekMessage(Msg& out, bool remove = true);
// Calls the procedure of out.hwnd (in this process) and returns its result; 0 for a thread
// message or a missing window. Takes over msg.fd.
int64_t DispatchMessage(const Msg& msg);
// Dispatches everything waiting now. False when a quit message was seen (it stays pending, so
// the outer loop ends as well).
bool PumpPending();
// Pumps until done() is true (then true) or timeout_ms passes (then false); a negative timeout
// waits without limit. A quit message ends the pumping early and stays pending.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms);
// Waits until the calling thread's queue has work, at most timeout_ms (negative: no limit).
bool WaitMessage(int timeout_ms);
// Readable while the calling thread's queue has work (for an outside event loop, which then
// calls PumpPending). Owned by the queue.
int QueueEventFd();

// Timers of an own window: WM_TIMER with wParam = id every ms milliseconds, delivered only when
// no posted message waits; missed expiries are joined into one. Setting an existing id restarts
// it.
bool SetTimer(HWND hwnd, uint32_t id, uint32_t ms);
bool KillTimer(HWND hwnd, uint32_t id);

// The namespace part of the socket names: HXR_IPC_NS when set and usable, else "u<uid>". Read
// once, when the layer starts in a process.
std::string Namespace();

}  // namespace plat::msg
