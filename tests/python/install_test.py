"""cmake --install into a fresh prefix; the installed module alone, in a clean environment,
moves a file to the terminal simulator and back."""

import glob
import os
import random
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

BUILD = os.environ.get("HXR_BUILD_DIR", "")

# Runs in the clean environment, with nothing but the installation.
SCRIPT = textwrap.dedent(r'''
    import os, socket, subprocess, sys, time
    import hxrcomm
    prefix, work = sys.argv[1], sys.argv[2]
    assert os.path.realpath(hxrcomm.__file__).startswith(os.path.realpath(prefix)), hxrcomm.__file__
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    root = os.path.join(work, "terminal")
    os.makedirs(root)
    term = subprocess.Popen([os.path.join(prefix, "bin", "hxrterm"), "serve",
                             "tcp:127.0.0.1:%d" % port, "--root", root, "--name", "HT-INST"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + 60
        while (":%04X 00000000:0000 0A" % port) not in open("/proc/net/tcp").read():
            assert time.monotonic() < end and term.poll() is None, "hxrterm did not start"
            time.sleep(0.05)
        body = os.urandom(70000)
        with open(os.path.join(work, "up.bin"), "wb") as f:
            f.write(body)
        with hxrcomm.hxrcommClient() as c:
            c.CradleType = hxrcomm.HXCOMM_CRADLE_SOCK
            c.IPAddress = "127.0.0.1"
            c.PortNo = port
            c.RecvFolder = work
            c.Connect = True
            assert c.wait_event("OnConnected", 60) == (hxrcomm.E_RESULT.E_OK,)
            assert c.TermName == "HT-INST", c.TermName
            c.PutFile(os.path.join(work, "up.bin"), "\\up.bin", 1, 1)
            assert c.wait_event("OnProcedureCompleted", 60) == (hxrcomm.E_RESULT.E_OK,)
            c.GetFile("\\up.bin", "down.bin")
            assert c.wait_event("OnProcedureCompleted", 60) == (hxrcomm.E_RESULT.E_OK,)
            c.Connect = False
            c.wait_event("OnDisconnected", 60)
        assert open(os.path.join(root, "up.bin"), "rb").read() == body
        assert open(os.path.join(work, "down.bin"), "rb").read() == body
    finally:
        term.kill()
        term.wait()
    print("moved")
''')


class Installed(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="hxr-py-install-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def test_installed_module_moves_a_file(self):
        self.assertTrue(BUILD, "HXR_BUILD_DIR names the build")
        prefix = os.path.join(self.dir, "prefix")
        done = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        folder = os.path.join(prefix, "lib", "python%d.%d" % sys.version_info[:2], "dist-packages")
        modules = glob.glob(os.path.join(folder, "hxrcomm*.so"))
        self.assertEqual(len(modules), 1, "module in %s" % folder)
        dynamic = subprocess.run(["readelf", "-d", modules[0]], capture_output=True,
                                 text=True).stdout
        runpath = [line for line in dynamic.splitlines() if "RUNPATH" in line or "RPATH" in line]
        self.assertTrue(runpath and "$ORIGIN" in runpath[0], dynamic)
        self.assertNotIn(os.path.realpath(BUILD), dynamic)

        work = os.path.join(self.dir, "work")
        os.makedirs(work)
        script = os.path.join(self.dir, "check.py")
        with open(script, "w") as f:
            f.write(SCRIPT)
        # Nothing of the build on any path; the agents are found beside the installed library.
        env = {"PATH": "/usr/bin:/bin", "HOME": self.dir, "PYTHONPATH": folder,
               "HXR_IPC_NS": "pyinst%dx%d" % (os.getpid(), random.randrange(100000))}
        done = subprocess.run([sys.executable, script, prefix, work], env=env, cwd=self.dir,
                              capture_output=True, text=True, timeout=240)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("moved", done.stdout)


if __name__ == "__main__":
    unittest.main()
