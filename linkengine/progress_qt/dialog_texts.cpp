/*
 * Maps a language offset to one of three constant text sets, which last as long as the program, so
 * a caller may keep the reference.
 */
#include "linkengine/progress_qt/dialog_texts.h"

#include "linkengine/session/language.h"

namespace hxrqt {

namespace {

// Filled by position, in the order of the DialogTexts fields: bytes label, top-most box, warning.
constexpr DialogTexts kJapanese = {
    "転送バイト：",
    "常に手前に表示",
    "端末を通信ユニットから外す、もしくはUSBケーブルを抜かないでください。",
};
constexpr DialogTexts kEnglish = {
    "Transfer bytes :",
    "always on top",
    "Do not remove the terminal from the communication unit.\nDo not remove the USB cable.",
};
constexpr DialogTexts kChinese = {
    "转送字节:",
    "经常在跟前表示",
    "请勿从通讯部件上拆下终端或拔掉USB电缆。",
};

}  // namespace

const DialogTexts& DialogTextsFor(int language_offset) {
    switch (language_offset) {
        case hxr::kOffsetJapanese:
            return kJapanese;
        case hxr::kOffsetChinese:
            return kChinese;
        default:
            return kEnglish;
    }
}

}  // namespace hxrqt
