// One communication port or unit of a parameter block: the library's terminal record, which the
// worker hands to the library, followed by the application's own fields.
#pragma once

#include <QString>

#include "hxcomm.h"

namespace hxr::transfer {

// Port types (cradle_type).
enum CradleType : int {
    kCradleUsb = 1,
    kCradleCom = 2,
    kCradleLan = 3,
    kCradleModemListen = 6,  // a serial port listened on through a modem, for one run only
    kCradleWireless = 10,
    kCradleWirelessPassive = 11,
    kCradleModem = 12,        // a serial port through a modem, as stored
    kCradleUnknown = 0xFFFF,  // an entry stored without CradleType (-1)
};

struct TransDestination {
    HXCOMM_HTInfo ht{};          // cradle_type, port_no, ip_address, term_name, reserved
    QString name;                // display name (key Port)
    int selected = -1;           // key Select: 1 takes part in the next run
    QString recv_dir;            // filled by the controller before a run
    QString temp_recv_dir;       // the worker's private temp receive folder
    int exist_sub_recv_dir = 0;  // copied from the block before a run
    int same_file_policy = 0;    // copied from the block before a run (GetSameFile)
    int notify_message = 0;      // 2324 + position, assigned at start
    int spare = 0;
    int phase = -1;  // -1 idle, 0 sending, 1 receiving
    int log_id = 0;  // the log id of the worker serving it

    // The terminal's own name as the library filled it (term_name, local code page).
    QString TermName() const;
};

}  // namespace hxr::transfer
