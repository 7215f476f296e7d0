// Friendly port texts for the tools, turned into port-name texts of the transport factory.
//
//   _HX...            a port-name text, taken as it is ("_HXSOCK127.0.0.1_50000", "_HXCOM3")
//   tcp:HOST:PORT     a TCP link; HOST:PORT and tcp:PORT (no host) work too
//   com:N, usb:N      COM port N, USB communication unit N (the device PORT_DIR/COMn)
//   dev:PATH, /PATH   a serial device by its path ("/dev/ttyUSB0", "/dev/pts/5"); the port layer
//                     names ports by COM number, so the tool links the device as COM<n> of a
//                     private port folder (DevicePortFolder) and uses "_HXCOM<n>"
//
// Over a serial port the side that calls opens the link and the side that waits answers it, on
// the same port name. A TCP alias picks the transport kind from the role: the side that calls gets
// kind 5
// (_HXSOCK, connects to HOST:PORT), the side that waits kind 4 (_HXSOCKSV, listens on
// HOST:PORT). Without a host the caller calls 127.0.0.1 and the waiter listens on 0.0.0.0.
#pragma once

#include <hxcomm_records.h>

#include <string>
#include <string_view>

namespace hxtools {

enum class LinkRole {
    kCall,  // this side opens the link (a client's Connect)
    kWait,  // this side waits for the peer (a server's Listen)
};

struct PortChoice {
    bool ok = false;
    std::string port_name;  // when ok
    std::string error;      // when not
    std::string device;     // a serial device given by path: link it first (DevicePortFolder)
    int device_com = 0;     // the COM number it is linked as
};

// The COM number a device given by path gets in its private port folder: the same for one
// device, different for different devices.
int DeviceComNumber(std::string_view path);

PortChoice ResolvePort(std::string_view text, LinkRole role);

// The port as a person writes it: "127.0.0.1:50000", "com:3", "usb:1" or the device path.
std::string FriendlyPort(const std::string& port_name, const std::string& device = {});

// The connection point record of a port-name text, as the C interface takes it; false for a
// text that names no link.
bool PortRecord(const std::string& port_name, HXCOMM_HTInfo* out);

}  // namespace hxtools
