"""What the hxrcomm tests share: an IPC namespace per run, fresh folders, free loopback ports
and the terminal simulator as a child process."""

import os
import random
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

# The agents inherit the namespace, so parallel runs never meet; set before the module loads.
os.environ["HXR_IPC_NS"] = "py%dx%d" % (os.getpid(), random.randrange(100000))

import hxrcomm  # noqa: E402

BIN_DIR = os.environ.get("HXR_BIN_DIR", "")
LIMIT = 60.0  # seconds for any one event; generous for a loaded machine


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening(port):
    """Whether a socket listens on the port; read from /proc, since a probing connection
    would be taken as a terminal."""
    with open("/proc/net/tcp") as f:
        for line in f.readlines()[1:]:
            fields = line.split()
            if fields[1].endswith(":%04X" % port) and fields[3] == "0A":
                return True
    return False


def wait_until(done, limit=LIMIT, pump=True):
    end = time.monotonic() + limit
    while not done():
        if time.monotonic() > end:
            return False
        if pump:
            hxrcomm.pump(0.05)
        else:
            time.sleep(0.05)
    return True


def random_bytes(n, seed):
    return random.Random(seed).randbytes(n)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hxrterm(*args, cwd):
    """Starts hxrterm with its output in files of cwd."""
    tag = args[0]
    out = open(os.path.join(cwd, "hxrterm-%s.out" % tag), "wb")
    err = open(os.path.join(cwd, "hxrterm-%s.err" % tag), "wb")
    try:
        return subprocess.Popen([os.path.join(BIN_DIR, "hxrterm"), *args], cwd=cwd, stdout=out,
                                stderr=err)
    finally:
        out.close()
        err.close()


class Terminal:
    """`hxrterm serve` on a free loopback port, serving root."""

    def __init__(self, root, name, cwd):
        self.port = free_port()
        self.process = hxrterm("serve", "tcp:127.0.0.1:%d" % self.port, "--root", root,
                               "--name", name, cwd=cwd)
        self.ready = wait_until(lambda: listening(self.port) or self.process.poll() is not None,
                                pump=False) and self.process.poll() is None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


class Case(unittest.TestCase):
    """A test with its own terminal, send and receive folders."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="hxr-py-")
        self.root = os.path.join(self.dir, "terminal")
        self.send = os.path.join(self.dir, "send")
        self.recv = os.path.join(self.dir, "recv")
        for d in (self.root, self.send, self.recv):
            os.makedirs(d)
        self.objects = []

    def tearDown(self):
        for o in self.objects:
            o.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def terminal(self, name="HT-PY"):
        term = Terminal(self.root, name, self.dir)
        self.addCleanup(term.stop)
        self.assertTrue(term.ready, "hxrterm serve did not start")
        return term

    def client(self, port):
        c = hxrcomm.hxrcommClient()
        self.objects.append(c)
        c.CradleType = hxrcomm.HXCOMM_CRADLE_SOCK
        c.IPAddress = "127.0.0.1"
        c.PortNo = port
        c.SendFolder = self.send
        c.RecvFolder = self.recv
        c.TimeOut = 20
        return c
