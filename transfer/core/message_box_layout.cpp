/*
 * Maps a button set to its answers; Escape means Cancel where there is one, otherwise No or OK,
 * and an unknown set becomes a single OK button.
 */
#include "transfer/core/message_box_layout.h"

namespace hxr::transfer {

MessageBoxLayout MessageBoxLayoutFor(int buttons) {
    switch (buttons) {
        case kMbOkCancel:
            return {{kIdOk, kIdCancel}, kIdCancel};
        case kMbYesNoCancel:
            return {{kIdYes, kIdNo, kIdCancel}, kIdCancel};
        case kMbYesNo:
            return {{kIdYes, kIdNo}, kIdNo};
        case kMbOk:
        default:
            return {{kIdOk}, kIdOk};
    }
}

}  // namespace hxr::transfer
