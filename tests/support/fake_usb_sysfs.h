// A fake sysfs tree (for HXR_SYSFS_ROOT) in which a tty sits on a USB device, so the presence
// check of the USB communication unit finds a unit behind a pseudo-terminal.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace sio_test {

// Puts a bound USB device with ids 1234:5678 behind `tty` (the kernel's name, "7" for
// /dev/pts/7) below `sys` (again for each further tty); returns the USB interface folder, whose
// "driver" link is the binding.
inline std::filesystem::path AddUsbUnit(const std::filesystem::path& sys, const std::string& tty) {
    namespace fs = std::filesystem;
    const fs::path driver = sys / "bus" / "usb" / "drivers" / "cdc_acm";
    fs::create_directories(driver);
    fs::create_directories(sys / "class" / "tty");
    const fs::path usbdev = sys / "devices" / "pci0000:00" / "usb1" / "1-1";
    fs::create_directories(usbdev);
    std::ofstream(usbdev / "idVendor") << "1234\n";
    std::ofstream(usbdev / "idProduct") << "5678\n";
    const fs::path unit = usbdev / "1-1:1.0";
    const fs::path tty_dir = unit / "tty" / tty;
    fs::create_directories(tty_dir);
    fs::create_directory_symlink(fs::relative(unit, tty_dir), tty_dir / "device");
    fs::create_directory_symlink(fs::relative(tty_dir, sys / "class" / "tty"),
                                 sys / "class" / "tty" / tty);
    // Several ttys may sit on the one device; it is bound once.
    if (!fs::is_symlink(unit / "driver")) {
        fs::create_directory_symlink(fs::relative(driver, unit), unit / "driver");
    }
    return unit;
}

}  // namespace sio_test
