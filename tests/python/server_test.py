"""The server object listening on 127.0.0.1 while `hxrterm call` puts and gets."""

import os
import unittest

import hxrcomm
from hxrtest import LIMIT, Case, free_port, hxrterm, listening, random_bytes, read, wait_until, write

E = hxrcomm.E_RESULT


class ServerFlow(Case):
    def call(self, port, *command):
        p = hxrterm("call", "tcp:127.0.0.1:%d" % port, "--name", "CALLER", *command, cwd=self.dir)
        # Not pumping meanwhile: the object answers the agent by itself, and the events stay
        # queued for the waits below.
        self.assertTrue(wait_until(lambda: p.poll() is not None, pump=False),
                        "hxrterm call did not end")
        self.assertEqual(p.returncode, 0)

    def test_listen_put_get_stop(self):
        port = free_port()
        s = hxrcomm.hxrcommServer()
        self.objects.append(s)
        s.CradleType = hxrcomm.HXCOMM_CRADLE_SOCKSV
        s.IPAddress = "127.0.0.1"
        s.PortNo = port
        s.SendFolder = self.send
        s.RecvFolder = self.recv
        progress, seen, names = [], [], []
        s.OnFileTransProgress = lambda *args: progress.append(args)
        s.OnListeningAccepted = lambda: seen.append("accepted")
        s.OnListeningFin = lambda result: names.append(s.TermName)

        s.Listen = True
        self.assertEqual(s.wait_event("OnListeningStart", LIMIT), ())
        self.assertIs(s.Listen, True)
        self.assertTrue(wait_until(lambda: listening(port), pump=False))
        body = random_bytes(80000, 5)
        write(os.path.join(self.dir, "call.bin"), body)
        self.call(port, "put", os.path.join(self.dir, "call.bin"), "\\in\\call.bin")
        self.assertEqual(s.wait_event("OnListeningFin", LIMIT), (E.E_OK,))
        self.assertEqual(read(os.path.join(self.recv, "in", "call.bin")), body)
        self.assertEqual(seen, ["accepted"])
        self.assertEqual(names, ["CALLER"])
        self.assertEqual(progress[-1][2:], (len(body), len(body)))

        # The listener waits again for the next terminal.
        self.assertTrue(wait_until(lambda: listening(port), pump=False))
        write(os.path.join(self.send, "for_terminal.txt"), b"served")
        self.call(port, "get", "for_terminal.txt", os.path.join(self.dir, "fetched.txt"))
        self.assertEqual(read(os.path.join(self.dir, "fetched.txt")), b"served")
        s.wait_event("OnListeningFin", LIMIT)

        with self.assertRaises(hxrcomm.BusyError):
            s.PortNo = port + 1
        self.assertEqual(s.PortNo, port)
        s.Listen = False
        self.assertEqual(s.wait_event("OnListeningFin", LIMIT), (E.E_CANCELED,))
        self.assertIs(s.Listen, False)


if __name__ == "__main__":
    unittest.main()
