// The system parameters: section SystemParam of the settings file.
#pragma once

#include <QString>
#include <cstdint>

#include "transfer/core/param_keys.h"

namespace hxr::transfer {

class CSystemParam {
  public:
    static constexpr char kSection[] = "SystemParam";

    int prev_multi_inst = 0;      // 1 = refuse a second instance
    int minimize_start = 0;       // start minimised
    int popup_comm_state = 1;     // the library shows its progress window
    int adjust_time = 1;          // the library sets the terminal's clock when connecting
    int task_tray_icon = 0;       // minimise to the notification area
    int search_timeout = 30;      // connect timeout, seconds
    int comm_timeout = 10;        // file operation and disconnect timeout, seconds
    int log_format = 0;           // 0 simple log, 1 detailed log
    QString zp47_dir;             // last folder of wireless terminal information files
    int log_drive_type = 2;       // always 2
    int echo_log = 0;             // 1 = serve the log-echo socket
    int echo_log_port = 9999;     // TCP port of the log-echo socket
    QString remote_allow_list;    // peers the sockets serve ("addr[/prefix]", ...); empty = any
    QString remote_bind_address;  // the one local address the sockets listen on; empty = all
    int resize_wnd = 0;           // main window may be resized
    uint16_t def_lan_port = 9004;
    uint16_t def_rf_port = 65003;
    uint16_t def_ni_port = 65021;
    QString temp_folder;  // TempFolder: read for storage, never written

    void Visit(KeyVisitor& v, const KeyDefaults& d);
};

}  // namespace hxr::transfer
