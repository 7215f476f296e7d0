// The two Python classes and what the module says about the type library.
#pragma once

#include <pybind11/pybind11.h>

namespace hxrpy {

namespace py = pybind11;

void BindClasses(py::module_& m);
// Enumerations, transport kinds, library and class descriptions, typeinfo(), CreateObject().
void BindLibrary(py::module_& m);

}  // namespace hxrpy
