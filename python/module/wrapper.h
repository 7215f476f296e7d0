// The Python side of one client or server object: the layer's object, its handlers and the
// futures of wait_event_async, and the pump that runs this thread's events through them.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>
#include <thread>

#include "hxrcomm_objects.h"

namespace hxrpy {

namespace py = pybind11;

class Wrapper {
  public:
    explicit Wrapper(std::unique_ptr<hxrcomm::Object> object);
    ~Wrapper();
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;

    hxrcomm::ObjectKind kind() const { return kind_; }
    const char* class_name() const;
    // "hxrcommClient.PortNo"
    std::string Member(const char* name) const { return std::string(class_name()) + "." + name; }
    // Raises WrongThreadError off the owner thread, Error once closed.
    void Guard() const;
    hxrcomm::Object& object() { return *object_; }
    hxrcomm::Client& client() { return static_cast<hxrcomm::Client&>(*object_); }
    hxrcomm::Server& server() { return static_cast<hxrcomm::Server&>(*object_); }

    void Close();
    bool OwnedHere() const { return std::this_thread::get_id() == owner_; }

    // The event's dispid, or ValueError naming the member.
    int EventDispid(const std::string& name, const char* member) const;
    py::object Handler(int dispid) const;
    void SetHandler(int dispid, py::handle fn);

    void AddWaiter(const std::string& name, py::handle future);
    void RemoveWaiter(const std::string& name, py::handle future);

    py::tuple WaitEvent(const std::string& name, py::handle timeout);

    // Runs one of this object's events: the handler, then the waiting futures.
    void Dispatch(const hxrcomm::Event& event, const py::tuple& args);

    // Handlers and futures, for the garbage collector.
    int Traverse(visitproc visit, void* arg);
    void ClearReferences();

  private:
    std::unique_ptr<hxrcomm::Object> object_;
    hxrcomm::ObjectKind kind_;
    uint64_t id_;
    std::thread::id owner_;
    py::dict handlers_;  // dispid -> callable
    py::dict waiters_;   // event name -> list of futures
};

// This thread's events through their objects' handlers. timeout_ms < 0: no limit. Returns the
// number run; a handler's exception is raised after its event.
int Pump(int timeout_ms);
// For an event loop: every queued event, a handler's exception handed to report.
int PumpForLoop(py::handle report);
// Closes every object still open (interpreter exit).
void CloseAll();

}  // namespace hxrpy
