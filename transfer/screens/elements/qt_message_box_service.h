// The face of the core's message-box routine on screen: the application title as caption, the
// first button as default, Escape answering No or Cancel.
#pragma once

#include <QMessageBox>

#include "transfer/core/message_box_layout.h"

namespace hxr::transfer {

class QtMessageBoxService : public IMessageBoxFace {
  public:
    // Boxes are owned by `owner`'s window (may be null).
    explicit QtMessageBoxService(QWidget* owner = nullptr) : owner_(owner) {}

    int Show(const QString& text, int buttons, int default_answer) override;

  private:
    QWidget* owner_;
};

}  // namespace hxr::transfer
