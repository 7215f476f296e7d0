// Python values to and from the object layer's: the type rules of the arguments, the mapping
// of outcomes to exceptions and of event arguments to Python objects.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

#include "hxrcomm_objects.h"

namespace hxrpy {

namespace py = pybind11;

// The module's exception classes, made at import.
struct Exceptions {
    py::handle error;         // hxrcomm.Error (RuntimeError)
    py::handle busy;          // hxrcomm.BusyError (Error)
    py::handle wrong_thread;  // hxrcomm.WrongThreadError (Error)
};
Exceptions& ModuleExceptions();

// Raises the exception of a failed outcome; nothing for kOk.
void Check(const hxrcomm::Outcome& outcome);
template <class T>
T Value(hxrcomm::Returned<T> returned) {
    Check(returned.outcome);
    return std::move(returned.value);
}

[[noreturn]] void RaiseType(const std::string& member, const char* rule, py::handle got);

// `member` names the property or parameter in messages ("hxrcommClient.PortNo").
bool Bool(py::handle v, const std::string& member);
// An int (not a bool); values past the 64-bit range are clamped, so the layer's range rule
// names them.
int64_t Int(py::handle v, const std::string& member);
// A str, encoded like os.fsencode.
std::string Text(py::handle v, const std::string& member);
// A str or os.PathLike, encoded like os.fsencode.
std::string Path(py::handle v, const std::string& member);
std::optional<std::string> OptionalPath(py::handle v, const std::string& member);

// Bytes from the terminal or the file system, decoded like os.fsdecode.
py::str Decode(const std::string& bytes);

// A result as its E_RESULT member, or the int when the enumeration lacks it.
py::object Result(int64_t code);
// A member of the named enumeration of the module, or the int.
py::object EnumValue(const char* enum_name, int64_t value);

// The event's arguments as the handler gets them.
py::tuple EventArgs(const hxrcomm::Event& event);

}  // namespace hxrpy
