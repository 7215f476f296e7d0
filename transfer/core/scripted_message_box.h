// A message-box face that answers from a script instead of asking anyone: for tests and for
// unattended screenshots. A box nobody expected is recorded (and answered as Escape would).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "transfer/core/message_box_layout.h"

namespace hxr::transfer {

class ScriptedMessageBoxFace : public IMessageBoxFace {
  public:
    struct Box {
        QString text;
        int buttons;
        int default_answer;
        int answer;
    };

    // The next box must contain `text_part` (any text when empty) and gets `answer`.
    void Expect(int answer, const QString& text_part = {});

    int Show(const QString& text, int buttons, int default_answer) override;

    const std::vector<Box>& Shown() const { return shown_; }
    // Boxes that came when none was expected, or with another text.
    const QStringList& Unexpected() const { return unexpected_; }
    // Expected boxes that never came.
    int Pending() const { return int(script_.size()); }

  private:
    struct Step {
        int answer;
        QString text_part;
    };
    std::deque<Step> script_;
    std::vector<Box> shown_;
    QStringList unexpected_;
};

}  // namespace hxr::transfer
