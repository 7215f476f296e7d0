/*
 * Connects Python handlers and futures to the events that the layer queues for the owner thread. A
 * pump waits with the GIL released, takes it back for each event, finds the wrapper by the event's
 * source id in a shared registry, and lets it resolve its futures and call its handler. The
 * blocking wait and the two pumps share one routine and differ in when they stop and where a
 * handler's exception goes. Closing or destroying a wrapper removes it from the registry first, so
 * an event that still turns up for it is passed over.
 */
#include "wrapper.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "convert.h"

namespace hxrpy {

namespace {

// The open objects by id; touched only with the GIL held.
std::map<uint64_t, Wrapper*>& Registry() {
    static std::map<uint64_t, Wrapper*> registry;
    return registry;
}

// One run of the layer's pump with the GIL released while it waits.
struct PumpRun {
    std::optional<std::pair<uint64_t, int>> target;  // stop once this event ran
    py::handle report;                               // for a loop: gets handlers' exceptions
    std::optional<py::tuple> got;
    std::optional<py::error_already_set> error;
};

// Python exceptions from a handler are kept in run instead of being thrown through the layer:
// EventQueue::Pump counts its nesting depth by hand, and an exception passing through would leave
// it raised. Callers that set no report must therefore look at run.error afterwards.
int RunPump(int timeout_ms, PumpRun& run) {
    const hxrcomm::EventHandler handler = [&run](const hxrcomm::Event& event) -> bool {
        py::gil_scoped_acquire gil;
        const auto it = Registry().find(event.source);
        // An event whose object has been closed or destroyed is skipped, yet it still counts in
        // the number run.
        if (it == Registry().end()) return true;
        // The dispid alone would not do: other objects on this thread raise the same numbers, and
        // clients and servers both use 2 for progress.
        const bool hit =
            run.target && run.target->first == event.source && run.target->second == event.dispid;
        try {
            py::tuple args = EventArgs(event);
            if (hit) run.got = args;
            // The iterator must not be used after this call, because the handler may close the
            // object and so erase its registry entry.
            it->second->Dispatch(event, args);
            return !hit;
        } catch (py::error_already_set& e) {
            if (!run.report) {
                run.error.emplace(std::move(e));
                return false;
            }
            // The report callable can raise too. That second exception is only printed, so the
            // events behind this one still run.
            try {
                run.report(e.value());
            } catch (py::error_already_set& again) {
                again.discard_as_unraisable("hxrcomm event loop report");
            }
            return true;
        }
    };
    hxrcomm::PumpResult result;
    {
        py::gil_scoped_release release;
        result = hxrcomm::events::Pump(timeout_ms, handler);
    }
    return result.ran;
}

// The queue itself allows nested pumping; the Python side refuses it here. pybind11 turns the C++
// exception into a RuntimeError.
void RefuseInsideHandler(const char* what) {
    if (hxrcomm::events::Pumping()) {
        throw std::runtime_error(std::string(what) + " cannot run inside an event handler");
    }
}

// Long waits are cut into slices so that Ctrl-C is seen.
constexpr int kSliceMs = 200;

}  // namespace

Wrapper::Wrapper(std::unique_ptr<hxrcomm::Object> object)
    : object_(std::move(object)),
      kind_(object_->kind()),
      id_(object_->ObjectId()),
      owner_(std::this_thread::get_id()) {
    Registry()[id_] = this;
}

// The object is destroyed explicitly so that this happens while the GIL is released. The two dicts
// are destroyed after the body, when the GIL is held again, as dropping Python references
// requires.
Wrapper::~Wrapper() {
    Registry().erase(id_);
    py::gil_scoped_release release;
    object_.reset();
}

const char* Wrapper::class_name() const {
    return kind_ == hxrcomm::ObjectKind::kClient ? "hxrcommClient" : "hxrcommServer";
}

void Wrapper::Guard() const {
    // The thread is tested before the closed state, so a foreign thread gets WrongThreadError even
    // for a closed object.
    if (std::this_thread::get_id() != owner_) {
        PyErr_SetString(
            ModuleExceptions().wrong_thread.ptr(),
            (std::string(class_name()) + " belongs to the thread that made it").c_str());
        throw py::error_already_set();
    }
    if (object_->closed()) {
        PyErr_SetString(ModuleExceptions().error.ptr(),
                        (std::string(class_name()) + " is closed").c_str());
        throw py::error_already_set();
    }
}

void Wrapper::Close() {
    // Guard is called here only to raise. Calling it on every path would make a second Close fail
    // with "is closed" instead of returning quietly.
    if (std::this_thread::get_id() != owner_) Guard();
    if (object_->closed()) return;
    Registry().erase(id_);
    hxrcomm::Outcome outcome;
    {
        py::gil_scoped_release release;
        outcome = object_->Close();
    }
    // Dropped only once the GIL is back, and before Check, so the references go even when closing
    // reports a failure.
    handlers_ = py::dict();
    waiters_ = py::dict();
    Check(outcome);
}

int Wrapper::EventDispid(const std::string& name, const char* member) const {
    for (const auto& e : hxrcomm::TypeInfo(kind_).events) {
        if (e.name == name) return e.dispid;
    }
    throw py::value_error(Member(member) + ": " + class_name() + " has no event '" + name + "'");
}

py::object Wrapper::Handler(int dispid) const {
    Guard();
    py::int_ key(dispid);
    return handlers_.contains(key) ? py::object(handlers_[key]) : py::object(py::none());
}

void Wrapper::SetHandler(int dispid, py::handle fn) {
    Guard();
    py::int_ key(dispid);
    if (fn.is_none()) {
        // PyDict_DelItem sets a KeyError for an absent key, so clearing a handler that was never
        // set has to skip it.
        if (handlers_.contains(key)) PyDict_DelItem(handlers_.ptr(), key.ptr());
        return;
    }
    if (!PyCallable_Check(fn.ptr())) {
        // The search serves the message alone, which names the event and not its number.
        for (const auto& e : hxrcomm::TypeInfo(kind_).events) {
            if (e.dispid == dispid)
                RaiseType(Member(std::string(e.name).c_str()), "a callable or None", fn);
        }
    }
    handlers_[key] = fn;
}

void Wrapper::AddWaiter(const std::string& name, py::handle future) {
    Guard();
    // Called for its ValueError on an unknown name; the number is not needed, since waiters are
    // kept by name.
    EventDispid(name, "wait_event_async");
    py::str key(name);
    if (!waiters_.contains(key)) waiters_[key] = py::list();
    py::list(waiters_[key]).append(future);
}

// There is no Guard, so a waiter can still be withdrawn after Close, when the dict is empty and
// this returns at once. Futures are matched by identity, not equality.
void Wrapper::RemoveWaiter(const std::string& name, py::handle future) {
    py::str key(name);
    if (!waiters_.contains(key)) return;
    py::list list = waiters_[key];
    py::list rest;
    for (py::handle f : list) {
        if (!f.is(future)) rest.append(f);
    }
    if (rest.empty()) {
        PyDict_DelItem(waiters_.ptr(), key.ptr());
    } else {
        waiters_[key] = rest;
    }
}

void Wrapper::Dispatch(const hxrcomm::Event& event, const py::tuple& args) {
    // The awaiting coroutines get the event even when the handler fails; they resume later.
    py::str name(std::string(event.name));
    if (waiters_.contains(name)) {
        py::list list = waiters_[name];
        // The whole list leaves the dict before any result is set, so a future added later waits
        // for the next event of that name.
        PyDict_DelItem(waiters_.ptr(), name.ptr());
        for (py::handle f : list) {
            // A cancelled asyncio future is already done and would raise on set_result, which
            // would keep the remaining futures and the handler from getting the event.
            if (!f.attr("done")().cast<bool>()) f.attr("set_result")(args);
        }
    }
    py::int_ key(event.dispid);
    if (handlers_.contains(key)) {
        // This reference keeps the callable alive while it runs, even if it replaces or clears its
        // own handler.
        py::object fn = handlers_[key];
        fn(*args);
    }
}

py::tuple Wrapper::WaitEvent(const std::string& name, py::handle timeout) {
    Guard();
    const int dispid = EventDispid(name, "wait_event");
    RefuseInsideHandler("wait_event");
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (!timeout.is_none()) {
        if (PyBool_Check(timeout.ptr()) ||
            !(PyLong_Check(timeout.ptr()) || PyFloat_Check(timeout.ptr()))) {
            RaiseType(Member("wait_event") + ": timeout", "a number or None", timeout);
        }
        const double seconds = timeout.cast<double>();
        if (!(seconds >= 0) || !std::isfinite(seconds)) {
            throw py::value_error(Member("wait_event") + ": timeout must be a finite number >= 0");
        }
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
    }
    for (;;) {
        int ms = kSliceMs;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            // With 450 ms left the waits are at most 200, 200 and then about 50 ms. A timeout of 0
            // still pumps once without blocking, so an event already queued is found.
            ms = static_cast<int>(std::clamp<int64_t>(left.count(), 0, kSliceMs));
        }
        PumpRun run;
        // Events that do not match run their handlers as usual during the wait; only the awaited
        // one stops the pump, leaving later events queued.
        run.target = {{id_, dispid}};
        RunPump(ms, run);
        // Tested before the result: if the handler of the awaited event raises, the caller gets
        // that exception although the arguments were captured.
        if (run.error) throw *run.error;
        if (run.got) return *run.got;
        // A handler run during the wait may have closed this object, and then the awaited event
        // can no longer arrive.
        if (object_->closed()) {
            PyErr_SetString(ModuleExceptions().error.ptr(),
                            (Member("wait_event") + ": closed while waiting").c_str());
            throw py::error_already_set();
        }
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            PyErr_SetString(PyExc_TimeoutError,
                            (Member("wait_event") + ": no " + name + " in time").c_str());
            throw py::error_already_set();
        }
    }
}

// A handler often refers back to its own object, for example as a bound method. Reporting both
// dicts lets the collector find such a cycle, and ClearReferences breaks it.
int Wrapper::Traverse(visitproc visit, void* arg) {
    Py_VISIT(handlers_.ptr());
    Py_VISIT(waiters_.ptr());
    return 0;
}

void Wrapper::ClearReferences() {
    handlers_ = py::dict();
    waiters_ = py::dict();
}

int Pump(int timeout_ms) {
    RefuseInsideHandler("pump");
    int ran = 0;
    // With a negative timeout this lies in the past, but it is read only when timeout_ms >= 0.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int ms = kSliceMs;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            ms = static_cast<int>(std::clamp<int64_t>(left.count(), 0, kSliceMs));
        }
        PumpRun run;
        ran += RunPump(ms, run);
        if (run.error) throw *run.error;
        // Returns after the first slice that ran anything, so the timeout limits the wait for a
        // first event and is not a time to keep pumping.
        if (ran > 0) return ran;
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        if (timeout_ms >= 0 && std::chrono::steady_clock::now() >= end) return 0;
    }
}

int PumpForLoop(py::handle report) {
    RefuseInsideHandler("the event loop's pump");
    // With report set, RunPump leaves run.error empty, so there is nothing to rethrow. The timeout
    // of 0 keeps the event loop from blocking.
    PumpRun run;
    run.report = report;
    return RunPump(0, run);
}

void CloseAll() {
    // Collected first because Close erases from the registry, which would invalidate the iterator
    // of a loop over it. Objects of other threads are left out, since closing them from here
    // raises.
    std::vector<Wrapper*> open;
    for (const auto& [id, w] : Registry()) {
        if (w->OwnedHere()) open.push_back(w);
    }
    for (Wrapper* w : open) {
        try {
            w->Close();
        } catch (py::error_already_set& e) {
            e.discard_as_unraisable("hxrcomm closing at exit");
        }
    }
}

}  // namespace hxrpy
