// The face of the core's message-box routine on screen: the application title as caption, the
// first button as default, Escape answering No or Cancel.
#pragma once

#include <QMessageBox>

#include "transfer/core/message_box_service.h"

namespace hxr::transfer {

// The buttons of a button set in order, and the one Escape stands for.
struct MessageBoxLayout {
    QList<int> answers;  // MessageBoxAnswer values, the first is the default button
    int escape_answer;
};
MessageBoxLayout MessageBoxLayoutFor(int buttons);

class QtMessageBoxService : public IMessageBoxFace {
  public:
    // Boxes are owned by `owner`'s window (may be null).
    explicit QtMessageBoxService(QWidget* owner = nullptr) : owner_(owner) {}

    int Show(const QString& text, int buttons, int default_answer) override;

  private:
    QWidget* owner_;
};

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
