"""The event model: asyncio, a script that does not pump, other threads, closing."""

import asyncio
import gc
import os
import threading
import time
import unittest
import weakref

import hxrcomm
from hxrtest import LIMIT, Case, free_port, random_bytes, read, write

E = hxrcomm.E_RESULT


class Asyncio(Case):
    def test_client_flow_while_another_task_ticks(self):
        term = self.terminal("HT-AIO")
        body = random_bytes(200000, 7)
        write(os.path.join(self.send, "a.bin"), body)

        async def main():
            c = self.client(term.port)
            ticks = 0
            stop = asyncio.Event()

            async def ticker():
                nonlocal ticks
                while not stop.is_set():
                    ticks += 1
                    await asyncio.sleep(0.01)

            task = asyncio.create_task(ticker())
            progress = []
            c.OnFileTransProgress = lambda *args: progress.append(args)
            c.Connect = True
            self.assertEqual(await c.wait_event_async("OnConnected", LIMIT), (E.E_OK,))
            c.PutFile(os.path.join(self.send, "a.bin"), "\\a.bin", 1, 1)
            self.assertEqual(await c.wait_event_async("OnProcedureCompleted", LIMIT), (E.E_OK,))
            c.GetFile("\\a.bin", "back.bin")
            self.assertEqual(await c.wait_event_async("OnProcedureCompleted", LIMIT), (E.E_OK,))
            c.FindFile("\\")
            self.assertEqual(await c.wait_event_async("OnFileFound", LIMIT), (1,))
            with self.assertRaises(TimeoutError):
                await c.wait_event_async("OnSearched", 0.05)
            c.Connect = False
            self.assertEqual(await c.wait_event_async("OnDisconnected", LIMIT), (E.E_OK,))
            stop.set()
            await task
            hxrcomm.detach()
            return ticks, progress

        ticks, progress = asyncio.run(main())
        self.assertGreater(ticks, 1, "the other task ran meanwhile")
        self.assertTrue(progress)
        self.assertEqual(read(os.path.join(self.root, "a.bin")), body)
        self.assertEqual(read(os.path.join(self.recv, "back.bin")), body)

    def test_a_handler_error_goes_to_the_loop(self):
        c = self.client(free_port())
        reported, seen = [], []

        def fails(result):
            seen.append(result)
            raise KeyError("handler")

        async def main():
            loop = asyncio.get_running_loop()
            loop.set_exception_handler(lambda loop, context: reported.append(context["exception"]))
            hxrcomm.attach(loop)
            c.OnProcedureCompleted = fails
            c.RemoveFile("\\x")
            c.RemoveFile("\\y")
            first = await c.wait_event_async("OnProcedureCompleted", LIMIT)

            async def both():
                while len(seen) < 2:
                    await asyncio.sleep(0.01)

            # The second may run before a second wait would start: look at the handler.
            await asyncio.wait_for(both(), LIMIT)
            hxrcomm.detach()
            return first

        self.assertEqual(asyncio.run(main()), (E.E_NOTINITIALISED,))
        self.assertEqual(seen, [E.E_NOTINITIALISED] * 2)
        self.assertEqual(len(reported), 2)
        self.assertIsInstance(reported[0], KeyError)


class NoPump(Case):
    def test_a_script_that_sleeps_still_completes_the_transfer(self):
        term = self.terminal("HT-SLEEP")
        c = self.client(term.port)
        c.Connect = True
        self.assertEqual(c.wait_event("OnConnected", LIMIT), (E.E_OK,))
        body = random_bytes(400000, 9)
        write(os.path.join(self.send, "big.bin"), body)
        c.PutFile(os.path.join(self.send, "big.bin"), "\\big.bin", 1, 1)
        target = os.path.join(self.root, "big.bin")
        end = time.monotonic() + LIMIT
        while not (os.path.exists(target) and read(target) == body) and time.monotonic() < end:
            time.sleep(0.1)  # no pump
        self.assertEqual(read(target), body)
        progress = []
        c.OnFileTransProgress = lambda *args: progress.append(args)
        self.assertEqual(c.wait_event("OnProcedureCompleted", LIMIT), (E.E_OK,))
        # Undelivered progress of one status and file merged into the newest.
        self.assertEqual(len(progress), len({(p[0], p[1]) for p in progress}))
        self.assertEqual(progress[-1][2:], (len(body), len(body)))


class Ownership(Case):
    def test_other_threads_and_closed_objects_raise(self):
        c = self.client(free_port())
        caught = []

        def other():
            for use in (lambda: c.PortNo, lambda: setattr(c, "PortNo", 1), c.Cancel,
                        lambda: c.wait_event("OnConnected", 0), c.save, c.close,
                        lambda: setattr(c, "OnConnected", print)):
                try:
                    use()
                except hxrcomm.WrongThreadError as e:
                    caught.append(e)

        t = threading.Thread(target=other)
        t.start()
        t.join()
        self.assertEqual(len(caught), 7)
        self.assertTrue(issubclass(hxrcomm.WrongThreadError, hxrcomm.Error))
        self.assertTrue(issubclass(hxrcomm.BusyError, hxrcomm.Error))
        self.assertTrue(issubclass(hxrcomm.Error, RuntimeError))

        c.close()
        c.close()
        for use in (lambda: c.PortNo, lambda: setattr(c, "TimeOut", 5), c.Cancel, c.save,
                    lambda: c.wait_event("OnConnected", 0), lambda: c.OnConnected):
            with self.assertRaises(hxrcomm.Error):
                use()

    def test_with_and_garbage_collection_end_the_agent(self):
        term = self.terminal("HT-GC")
        with self.client(term.port) as c:
            c.Connect = True
            self.assertEqual(c.wait_event("OnConnected", LIMIT), (E.E_OK,))
        with self.assertRaises(hxrcomm.Error):
            c.Connect = False
        # The terminal takes the next call once the old link has ended; a handler that refers
        # to its own object is no obstacle to the collector.
        d = hxrcomm.hxrcommClient()
        d.OnConnected = lambda result: d.TermName
        ref = weakref.ref(d)
        del d
        gc.collect()
        self.assertIsNone(ref())
        again = self.client(term.port)
        again.Connect = True
        self.assertEqual(again.wait_event("OnConnected", LIMIT), (E.E_OK,))


if __name__ == "__main__":
    unittest.main()
