// The notices the list boxes and the rename box give their screen, numbered from WM_USER as the
// screens' message tables are.
#pragma once

namespace hxr::transfer {

enum ElementMessage : int {
    kMsgItemEnter = 1103,     // Enter on an anchored item, or Enter in the rename box
    kMsgItemDelete = 1104,    // Delete on an anchored item
    kMsgItemRename = 1105,    // F2 on one selected item, or a click on the selected item
    kMsgRenameCancel = 1106,  // Escape in the rename box
    kMsgDragStart = 1107,     // a text drag is about to run
    kMsgDragEnd = 1108,       // the text drag has ended
    kMsgFolderUp = 1110,      // Backspace
};

}  // namespace hxr::transfer
