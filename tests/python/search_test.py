"""The unit and terminal searches against a port folder of pseudo-terminals and a fake sysfs
tree in which chosen COM numbers are USB communication units."""

import os
import select
import threading
import tty
import unittest

import hxrcomm
from hxrtest import LIMIT, Case, hxrterm


class Search(Case):
    def setUp(self):
        super().setUp()
        self.ports = os.path.join(self.dir, "ports")
        self.sys = os.path.join(self.dir, "sys")
        os.makedirs(self.ports)
        os.makedirs(os.path.join(self.sys, "class", "tty"))
        os.makedirs(os.path.join(self.sys, "bus", "usb", "drivers", "cdc_acm"))
        for name, value in (("HXR_PORT_DIR", self.ports), ("HXR_SYSFS_ROOT", self.sys),
                            ("HXR_USB_IDS", "1234:5678")):
            old = os.environ.get(name)
            os.environ[name] = value
            self.addCleanup(self.restore, name, old)
        self.units = 0

    @staticmethod
    def restore(name, old):
        if old is None:
            os.environ.pop(name, None)
        else:
            os.environ[name] = old

    def add_port(self, com):
        """A raw pseudo-terminal linked as COMn; its master end and tty path."""
        master, slave = os.openpty()
        tty.setraw(slave)
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        path = os.ttyname(slave)
        os.symlink(path, os.path.join(self.ports, "COM%d" % com))
        return master, path

    def line(self, pc, term, name):
        """COM pc is the PC's end of a line whose other end, COM term, the simulator serves."""
        a, path = self.add_port(pc)
        b, _ = self.add_port(term)
        stop = threading.Event()

        def relay():
            while not stop.is_set():
                ready, _, _ = select.select([a, b], [], [], 0.1)
                for fd in ready:
                    try:
                        data = os.read(fd, 4096)
                    except OSError:
                        continue
                    os.write(b if fd == a else a, data)

        t = threading.Thread(target=relay, daemon=True)
        t.start()
        self.addCleanup(t.join)
        self.addCleanup(stop.set)
        p = hxrterm("serve", "com:%d" % term, "--root", self.root, "--name", name, cwd=self.dir)
        self.addCleanup(p.wait)
        self.addCleanup(p.kill)
        return path

    def add_unit(self, com, tty_path=None):
        if tty_path is None:
            _, tty_path = self.add_port(com)
        tty_name = os.path.basename(tty_path)
        self.units += 1
        usbdev = os.path.join(self.sys, "devices", "pci0000:00", "usb1", "1-%d" % self.units)
        os.makedirs(usbdev)
        for key, value in (("idVendor", "1234"), ("idProduct", "5678")):
            with open(os.path.join(usbdev, key), "w") as f:
                f.write(value + "\n")
        unit = os.path.join(usbdev, os.path.basename(usbdev) + ":1.0")
        tty_dir = os.path.join(unit, "tty", tty_name)
        os.makedirs(tty_dir)
        os.symlink(os.path.relpath(unit, tty_dir), os.path.join(tty_dir, "device"))
        os.symlink(os.path.relpath(tty_dir, os.path.join(self.sys, "class", "tty")),
                   os.path.join(self.sys, "class", "tty", tty_name))
        driver = os.path.join(self.sys, "bus", "usb", "drivers", "cdc_acm")
        os.symlink(os.path.relpath(driver, unit), os.path.join(unit, "driver"))

    def test_units_found_go_into_the_object(self):
        self.add_unit(3)
        self.add_unit(12)
        c = hxrcomm.hxrcommClient()
        self.objects.append(c)
        c.CradleType = hxrcomm.HXCOMM_CRADLE_SOCK
        self.assertEqual(c.SearchCradle(hxrcomm.Search_type.SEARCH_CRADLE_VCOM), 2)
        ports = []
        while c.GetCradleNext():
            self.assertEqual(c.CradleType, hxrcomm.Cradle_type.CRADLE_TYPE_USB)
            ports.append(c.PortNo)
        self.assertEqual(sorted(ports), [3, 12])
        self.assertIs(c.GetCradleNext(), False)

    def test_the_terminal_found_is_the_next_connect(self):
        self.add_unit(1, self.line(1, 2, "HT-USB"))
        c = hxrcomm.hxrcommClient()
        self.objects.append(c)
        c.CradleType = hxrcomm.HXCOMM_CRADLE_SOCK
        c.PortNo = 9
        c.SearchHT(hxrcomm.Search_type.SEARCH_CRADLE_VCOM)
        self.assertEqual(c.wait_event("OnSearched", LIMIT), (1,))
        self.assertIs(c.GetHTNext(), True)
        self.assertEqual((c.CradleType, c.PortNo), (hxrcomm.HXCOMM_CRADLE_USB, 1))
        self.assertIs(c.GetHTNext(), False)
        c.Connect = True
        self.assertEqual(c.wait_event("OnConnected", LIMIT), (hxrcomm.E_RESULT.E_OK,))
        self.assertEqual(c.TermName, "HT-USB")
        c.Connect = False
        c.wait_event("OnDisconnected", LIMIT)

    def test_a_terminal_search_without_terminals(self):
        self.add_unit(4)
        c = hxrcomm.hxrcommClient()
        self.objects.append(c)
        c.TimeOut = 2
        c.SearchHT(hxrcomm.Search_type.SEARCH_CRADLE_VCOM)
        (num,) = c.wait_event("OnSearched", LIMIT)
        self.assertEqual(num, 0)
        self.assertIs(c.GetHTNext(), False)


if __name__ == "__main__":
    unittest.main()
