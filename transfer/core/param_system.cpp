/*
 * Names the keys of the system section once, with default and use, so that loading and saving walk
 * the same list in the same order; the visitor passed in decides which of the two happens.
 */
#include "transfer/core/param_system.h"

namespace hxr::transfer {

void CSystemParam::Visit(KeyVisitor& v, const KeyDefaults& d) {
    v.Int("PrevMultiInst", prev_multi_inst, 0, KeyUse::kUserOnly);
    v.Int("MinimizeStart", minimize_start, 0, KeyUse::kUserOnly);
    // For the service a reader sets this to 0, not 1, and a writer leaves the key out.
    v.Int("PopupCommState", popup_comm_state, 1, KeyUse::kUserOnly);
    v.Int("AdjustTime", adjust_time, 1);
    v.Int("TaskTrayIcon", task_tray_icon, 0, KeyUse::kUserOnly);
    v.Int("SearchTimeout", search_timeout, 30);
    v.Int("CommTimeout", comm_timeout, 10);
    v.Int("LogFormat", log_format, 0);
    v.Str("ZP47_Dir", zp47_dir, d.program_folder, KeyUse::kUserOnly);
    log_drive_type = 2;  // the only storage kind there is: written as 2, read as 2
    v.Int("LogDriveType", log_drive_type, 2);
    // A reader has just replaced the field, so it is set again.
    log_drive_type = 2;
    v.Int("EchoLog", echo_log, 0);
    v.Int("EchoLogPort", echo_log_port, 9999);
    v.Str("RemoteAllowList", remote_allow_list, QString());
    v.Str("RemoteBindAddress", remote_bind_address, QString());
    v.Int("ResizeWnd", resize_wnd, 0, KeyUse::kUserOnly);
    v.Port16("DefLanPort", def_lan_port, 9004);
    v.Port16("DefRfPort", def_rf_port, 65003);
    v.Port16("DefNIPort", def_ni_port, 65021);
    v.Str("TempFolder", temp_folder, QString(), KeyUse::kReadOnly);
}

}  // namespace hxr::transfer
