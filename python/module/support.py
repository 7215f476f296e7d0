# The module's Python part: asyncio support, result records, closing at exit. Runs in the
# namespace of the hxrcomm module once its C++ part is in place.
import asyncio as _asyncio
import atexit as _atexit
import collections as _collections
import threading as _threading

FindFileResult = _collections.namedtuple(
    "FindFileResult", "result attribute filesize filename filestamp", module="hxrcomm")
Member = _collections.namedtuple(
    "Member", "dispid name kind access type params help_text", module="hxrcomm")
Param = _collections.namedtuple("Param", "name type out retval", module="hxrcomm")
EventMember = _collections.namedtuple("EventMember", "dispid name params", module="hxrcomm")

_local = _threading.local()


def attach(loop):
    """Runs this thread's events from loop: its reader on event_fd() pumps them."""
    if getattr(_local, "loop", None) is loop:
        return
    detach()
    loop.add_reader(event_fd(), _ready, loop)
    _local.loop = loop
    # Events queued before the loop watched the descriptor.
    loop.call_soon(_ready, loop)


def detach():
    """Stops running this thread's events from the attached loop."""
    loop = getattr(_local, "loop", None)
    _local.loop = None
    if loop is not None and not loop.is_closed():
        loop.remove_reader(event_fd())


def _ready(loop):
    def report(exc):
        loop.call_exception_handler({"message": "exception in an hxrcomm event handler",
                                     "exception": exc})
    _pump_for_loop(report)


async def _wait_event_async(self, name, timeout=None):
    """Waits under asyncio until this object's event `name` has run; its arguments."""
    loop = _asyncio.get_running_loop()
    if getattr(_local, "loop", None) is not loop:
        attach(loop)
    future = loop.create_future()
    self._add_waiter(name, future)
    try:
        if timeout is None:
            return await future
        return await _asyncio.wait_for(future, timeout)
    finally:
        self._remove_waiter(name, future)


hxrcommClient.wait_event_async = _wait_event_async
hxrcommServer.wait_event_async = _wait_event_async
_atexit.register(_close_all)
