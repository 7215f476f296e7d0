/*
 * Routes each message to one of two installable faces, chosen by service mode. The faces are held
 * as atomic pointers and not owned.
 */
#include "transfer/core/message_box_service.h"

#include <atomic>

#include "transfer/core/service_mode.h"

namespace hxr::transfer {
namespace {

std::atomic<IMessageBoxFace*> g_face{nullptr};
std::atomic<IMessageBoxFace*> g_notice{nullptr};

}  // namespace

IMessageBoxFace* SetMessageBoxFace(IMessageBoxFace* face) {
    // Swaps in one step and returns the old face, which lets a scoped installer restore it.
    return g_face.exchange(face);
}

IMessageBoxFace* SetServiceNoticeFace(IMessageBoxFace* face) {
    return g_notice.exchange(face);
}

int MessageBoxService(const QString& text, int buttons, int default_answer) {
    if (IsServiceMode()) {
        if (IMessageBoxFace* notice = g_notice.load()) notice->Show(text, buttons, default_answer);
        return default_answer;
    }
    IMessageBoxFace* face = g_face.load();
    return face ? face->Show(text, buttons, default_answer) : default_answer;
}

}  // namespace hxr::transfer
