/*
 * Each box shown uses up the front step of the script, if there is one, matching or not, so later
 * steps stay in line with later boxes; Show returns at once and records the box with its answer.
 */
#include "transfer/core/scripted_message_box.h"

#include "transfer/core/message_box_layout.h"

namespace hxr::transfer {

void ScriptedMessageBoxFace::Expect(int answer, const QString& text_part) {
    script_.push_back({answer, text_part});
}

int ScriptedMessageBoxFace::Show(const QString& text, int buttons, int default_answer) {
    int answer = MessageBoxLayoutFor(buttons).escape_answer;
    if (script_.empty()) {
        unexpected_.append(text);
    } else if (!script_.front().text_part.isEmpty() && !text.contains(script_.front().text_part)) {
        unexpected_.append(text);
        script_.pop_front();
    } else {
        answer = script_.front().answer;
        script_.pop_front();
    }
    shown_.push_back({text, buttons, default_answer, answer});
    return answer;
}

}  // namespace hxr::transfer
