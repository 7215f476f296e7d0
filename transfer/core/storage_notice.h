// Where storage tells the user that a received file did not reach its receive folder (it was
// rescued, or stays in the temp folder). Screens show the text in their transfer-error window;
// in service mode there is no owner and nothing is told.
#pragma once

#include <QString>

namespace hxr::transfer {

// The window message that carries the notice where it crosses into a platform window.
inline constexpr int kMsgTransferErrorNotice = 0x400 + 1014;  // 2038

class NoticeSink {
  public:
    virtual ~NoticeSink() = default;
    // Called on the storing thread, often under the storage lock: must hand the text on (e.g. a
    // queued invocation on the window's thread) and return at once, never wait for the screen.
    virtual void PostNotice(const QString& text) = 0;
};

}  // namespace hxr::transfer
