"""The client object against the terminal simulator over TCP on 127.0.0.1."""

import datetime
import os
import pathlib
import unittest

import hxrcomm
from hxrtest import LIMIT, Case, free_port, random_bytes, read, write

E = hxrcomm.E_RESULT


class ClientFlow(Case):
    def test_connect_move_list_rename_remove_disconnect(self):
        term = self.terminal("HT-PY1")
        c = self.client(term.port)
        progress = []
        c.OnFileTransProgress = lambda *args: progress.append(args)
        up = random_bytes(150000, 1)
        write(os.path.join(self.send, "up.bin"), up)
        down = random_bytes(90000, 2)
        write(os.path.join(self.root, "down", "d.bin"), down)

        c.Connect = True
        self.assertEqual(c.wait_event("OnConnected", LIMIT), (E.E_OK,))
        self.assertIs(c.Connect, True)
        self.assertEqual(c.TermName, "HT-PY1")

        # A path-like local name, both ways.
        c.PutFile(pathlib.Path(self.send) / "up.bin", "\\in\\up.bin", 1, 1)
        (result,) = c.wait_event("OnProcedureCompleted", LIMIT)
        self.assertIs(result, E.E_OK)
        self.assertEqual(read(os.path.join(self.root, "in", "up.bin")), up)
        self.assertTrue(progress, "progress events of the put")
        status, name, done, total = progress[-1]
        self.assertIsInstance(status, int)
        self.assertIsInstance(name, str)
        self.assertEqual((done, total), (len(up), len(up)))

        progress.clear()
        c.GetFile("\\down\\d.bin", pathlib.Path(self.recv) / "got.bin")
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_OK,))
        self.assertEqual(read(os.path.join(self.recv, "got.bin")), down)
        self.assertEqual(progress[-1][2:], (len(down), len(down)))
        # Without a local name the file keeps its own.
        c.GetFile("\\down\\d.bin", None)
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_OK,))
        self.assertEqual(read(os.path.join(self.recv, "d.bin")), down)

        write(os.path.join(self.root, "in", "second.txt"), b"two")
        c.FindFile("\\in\\")
        self.assertEqual(c.wait_event("OnFileFound", LIMIT), (2,))
        entries = [c.FindFileNext() for _ in range(2)]
        self.assertTrue(all(e.result for e in entries))
        by_name = {e.filename: e for e in entries}
        self.assertEqual(set(by_name), {"\\in\\up.bin", "\\in\\second.txt"})
        self.assertEqual(by_name["\\in\\up.bin"].filesize, len(up))
        self.assertEqual(by_name["\\in\\up.bin"].attribute, hxrcomm.File_type.FILE_TYPE_FILE)
        stamp = by_name["\\in\\up.bin"].filestamp
        self.assertIsInstance(stamp, datetime.datetime)
        self.assertIsNone(stamp.tzinfo)
        end = c.FindFileNext()
        self.assertEqual(tuple(end), (False, hxrcomm.File_type.FILE_TYPE_FILE, 0, "", None))

        c.RenameFile("\\in\\up.bin", "\\in\\moved.bin")
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_OK,))
        self.assertEqual(sorted(os.listdir(os.path.join(self.root, "in"))),
                         ["moved.bin", "second.txt"])
        c.RemoveFile("\\in\\moved.bin")
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_OK,))
        self.assertEqual(os.listdir(os.path.join(self.root, "in")), ["second.txt"])
        # A refusal of the terminal is an event argument, never raised.
        c.RemoveFile("\\in\\none.txt")
        (refused,) = c.wait_event("OnProcedureCompleted", LIMIT)
        self.assertNotEqual(refused, E.E_OK)

        c.Connect = False
        self.assertEqual(c.wait_event("OnDisconnected", LIMIT), (E.E_OK,))
        self.assertIs(c.Connect, False)

    def test_put_while_connected_is_busy_and_keeps_the_value(self):
        term = self.terminal("HT-PY2")
        c = self.client(term.port)
        c.Connect = True
        self.assertEqual(c.wait_event("OnConnected", LIMIT), (E.E_OK,))
        for name, value in [("PortNo", 1), ("IPAddress", "127.0.0.2"), ("TimeOut", 3),
                            ("ShowDialog", True), ("RecvFolder", "/")]:
            old = getattr(c, name)
            with self.assertRaises(hxrcomm.BusyError, msg=name):
                setattr(c, name, value)
            self.assertEqual(getattr(c, name), old, name)
        with self.assertRaises(hxrcomm.BusyError):
            c.load({"TimeOut": 3})
        self.assertEqual(c.TimeOut, 20)
        c.Connect = False
        self.assertEqual(c.wait_event("OnDisconnected", LIMIT), (E.E_OK,))
        c.PortNo = 1
        self.assertEqual(c.PortNo, 1)

    def test_connect_to_a_closed_port_stays_true_until_set_false(self):
        c = self.client(free_port())
        c.TimeOut = 2
        c.Connect = True
        (result,) = c.wait_event("OnConnected", LIMIT)
        self.assertNotEqual(result, E.E_OK)
        self.assertIsInstance(result, int)
        self.assertIs(c.Connect, True)
        # A handle without a link.
        c.RemoveFile("\\x")
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_NOTCONNECT,))
        c.Connect = False
        c.wait_event("OnDisconnected", LIMIT)
        self.assertIs(c.Connect, False)

    def test_an_at_once_failure_runs_on_the_next_pump(self):
        c = self.client(free_port())
        seen = []
        c.OnProcedureCompleted = seen.append
        c.PutFile(os.path.join(self.send, "none"), "\\x", 1, 1)
        c.RemoveFile("\\x")
        self.assertEqual(seen, [], "never inside the call")
        # No handle before the first connect.
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_NOTINITIALISED,))
        self.assertEqual(seen, [E.E_NOTINITIALISED])
        hxrcomm.pump(LIMIT)
        self.assertEqual(seen, [E.E_NOTINITIALISED, E.E_NOTINITIALISED])
        c.OnProcedureCompleted = None
        self.assertIsNone(c.OnProcedureCompleted)

    def test_a_handler_error_leaves_the_pump_and_keeps_the_rest(self):
        c = self.client(free_port())
        seen = []

        def fails(result):
            seen.append(result)
            if len(seen) == 1:
                raise KeyError("handler")

        c.OnFileFound = fails
        c.FindFile("\\")
        c.FindFile("\\")
        with self.assertRaises(KeyError):
            c.wait_event("OnFileFound", LIMIT)
        self.assertEqual(len(seen), 1)
        # The count's place holds the error, a plain int.
        self.assertEqual(c.wait_event("OnFileFound", LIMIT), (int(E.E_NOTINITIALISED),))
        self.assertEqual(len(seen), 2)

    def test_wait_event_inside_a_handler_and_timeouts(self):
        c = self.client(free_port())
        errors = []

        def nested(result):
            try:
                c.wait_event("OnConnected", 0)
            except RuntimeError as e:
                errors.append(e)

        c.OnProcedureCompleted = nested
        c.RemoveFile("\\x")
        c.wait_event("OnProcedureCompleted", LIMIT)
        self.assertEqual(len(errors), 1)
        with self.assertRaises(TimeoutError):
            c.wait_event("OnConnected", 0.2)
        with self.assertRaises(ValueError):
            c.wait_event("OnNothing", 0)


if __name__ == "__main__":
    unittest.main()
