#include "transfer/app/stderr_notice_face.h"

#include "transfer/app/app_texts.h"

namespace hxr::transfer::app {

int StderrNoticeFace::Show(const QString& text, int /*buttons*/, int default_answer) {
    PrintText(stderr, text);
    return default_answer;
}

}  // namespace hxr::transfer::app
