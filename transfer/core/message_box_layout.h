// The buttons of each button set of the message-box routine, in order, and the answer Escape
// stands for. Shared by every face (on screen and scripted).
#pragma once

#include <QList>

#include "transfer/core/message_box_service.h"

namespace hxr::transfer {

struct MessageBoxLayout {
    QList<int> answers;  // MessageBoxAnswer values, the first is the default button
    int escape_answer;
};
MessageBoxLayout MessageBoxLayoutFor(int buttons);

// Installs a face for the life of the object and puts back the one before.
class ScopedMessageBoxFace {
  public:
    explicit ScopedMessageBoxFace(IMessageBoxFace* face) : previous_(SetMessageBoxFace(face)) {}
    ~ScopedMessageBoxFace() { SetMessageBoxFace(previous_); }
    ScopedMessageBoxFace(const ScopedMessageBoxFace&) = delete;
    ScopedMessageBoxFace& operator=(const ScopedMessageBoxFace&) = delete;

  private:
    IMessageBoxFace* previous_;
};

}  // namespace hxr::transfer
