// The hxrcomm extension module: client and server objects whose results arrive as events that
// run while the owner thread pumps (hxrcomm.pump, wait_event, or an asyncio loop).
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include "classes.h"
#include "convert.h"
#include "support_py.h"
#include "wrapper.h"

namespace py = pybind11;

namespace {

// The attribute assignment takes a reference of its own, so the returned handle keeps working as a
// base class or stored exception even if a script deletes the attribute.
py::handle NewException(py::module_& m, const char* name, py::handle base, const char* doc) {
    PyObject* type = PyErr_NewExceptionWithDoc((std::string("hxrcomm.") + name).c_str(), doc,
                                               base.ptr(), nullptr);
    if (!type) throw py::error_already_set();
    m.attr(name) = py::reinterpret_borrow<py::object>(type);
    return type;  // the new reference stays with the module for good
}

int Milliseconds(py::handle timeout) {
    if (timeout.is_none()) return -1;
    // Python's bool is a subclass of int, so without the first test True would pass as one second.
    if (PyBool_Check(timeout.ptr()) ||
        !(PyLong_Check(timeout.ptr()) || PyFloat_Check(timeout.ptr()))) {
        hxrpy::RaiseType("pump: timeout", "a number or None", timeout);
    }
    const double seconds = timeout.cast<double>();
    // The negated comparison also refuses NaN. The upper bound keeps the product within an int:
    // 1e6 seconds are 1e9 ms, below 2147483647.
    if (!(seconds >= 0) || seconds > 1e6)
        throw py::value_error("pump: timeout must be 0 ... 1e6 seconds or None");
    return static_cast<int>(seconds * 1000.0);
}

}  // namespace

PYBIND11_MODULE(hxrcomm, m) {
    auto& ex = hxrpy::ModuleExceptions();
    // Error has to exist first because the other two derive from it, which lets "except Error"
    // catch them as well.
    ex.error = NewException(m, "Error", PyExc_RuntimeError, "An hxrcomm object cannot do this.");
    ex.busy = NewException(m, "BusyError", ex.error,
                           "A property put or load while Connect or Listen is true.");
    ex.wrong_thread = NewException(m, "WrongThreadError", ex.error,
                                   "An object used from a thread other than the one that made it.");

    hxrpy::BindClasses(m);
    hxrpy::BindLibrary(m);

    m.def(
        "pump", [](py::handle timeout) { return hxrpy::Pump(Milliseconds(timeout)); },
        py::arg("timeout") = 0,
        "Runs every queued event of this thread's objects, waiting up to timeout seconds for one "
        "(None: no limit); the number run.");
    m.def(
        "event_fd", [] { return hxrcomm::events::EventFd(); },
        "A descriptor readable while events wait for this thread.");
    m.def("_pump_for_loop", &hxrpy::PumpForLoop);
    m.def("_close_all", &hxrpy::CloseAll);

    // Runs last and in the module's own namespace, so the script can use what was bound above and
    // the names it defines become module attributes.
    py::exec(hxrpy::kSupportPy, m.attr("__dict__"));
}
