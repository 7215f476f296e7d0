#include "convert.h"

#include <climits>

namespace hxrpy {

Exceptions& ModuleExceptions() {
    static Exceptions exceptions;
    return exceptions;
}

void Check(const hxrcomm::Outcome& outcome) {
    using hxrcomm::Status;
    PyObject* type = nullptr;
    switch (outcome.status) {
        case Status::kOk:
            return;
        case Status::kBusy:
            type = ModuleExceptions().busy.ptr();
            break;
        case Status::kBadValue:
            type = PyExc_ValueError;
            break;
        case Status::kBadType:
            type = PyExc_TypeError;
            break;
        case Status::kWrongThread:
            type = ModuleExceptions().wrong_thread.ptr();
            break;
        case Status::kClosed:
        case Status::kFailed:
            type = ModuleExceptions().error.ptr();
            break;
    }
    PyErr_SetString(type, outcome.message.c_str());
    throw py::error_already_set();
}

void RaiseType(const std::string& member, const char* rule, py::handle got) {
    const std::string message = member + " takes " + rule + ", not " +
                                std::string(py::str(got.get_type().attr("__name__")));
    throw py::type_error(message);
}

bool Bool(py::handle v, const std::string& member) {
    if (!PyBool_Check(v.ptr())) RaiseType(member, "a bool", v);
    return v.ptr() == Py_True;
}

int64_t Int(py::handle v, const std::string& member) {
    if (!PyLong_Check(v.ptr()) || PyBool_Check(v.ptr())) RaiseType(member, "an int", v);
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(v.ptr(), &overflow);
    if (overflow > 0) return LLONG_MAX;
    if (overflow < 0) return LLONG_MIN;
    return n;
}

namespace {

std::string Encode(py::handle str) {
    PyObject* bytes = PyUnicode_EncodeFSDefault(str.ptr());
    if (!bytes) throw py::error_already_set();
    py::bytes owned = py::reinterpret_steal<py::bytes>(bytes);
    return std::string(owned);
}

}  // namespace

std::string Text(py::handle v, const std::string& member) {
    if (!PyUnicode_Check(v.ptr())) RaiseType(member, "a str", v);
    return Encode(v);
}

std::string Path(py::handle v, const std::string& member) {
    if (PyUnicode_Check(v.ptr())) return Encode(v);
    if (PyBytes_Check(v.ptr()) || !PyObject_HasAttrString(v.ptr(), "__fspath__")) {
        RaiseType(member, "a str or os.PathLike", v);
    }
    py::object path = py::reinterpret_steal<py::object>(PyOS_FSPath(v.ptr()));
    if (!path) throw py::error_already_set();
    if (PyBytes_Check(path.ptr())) return std::string(py::bytes(path));
    return Encode(path);
}

std::optional<std::string> OptionalPath(py::handle v, const std::string& member) {
    if (v.is_none()) return std::nullopt;
    if (!PyUnicode_Check(v.ptr()) && !PyObject_HasAttrString(v.ptr(), "__fspath__")) {
        RaiseType(member, "a str, os.PathLike or None", v);
    }
    return Path(v, member);
}

py::str Decode(const std::string& bytes) {
    PyObject* s =
        PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
    if (!s) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

py::object EnumValue(const char* enum_name, int64_t value) {
    py::object enumeration = py::module_::import("hxrcomm").attr(enum_name);
    py::dict members = enumeration.attr("_value2member_map_");
    py::int_ key(value);
    if (members.contains(key)) return members[key];
    return key;
}

py::object Result(int64_t code) {
    return EnumValue("E_RESULT", code);
}

py::tuple EventArgs(const hxrcomm::Event& event) {
    const auto& info = hxrcomm::TypeInfo(event.kind);
    const hxrcomm::EventInfo* decl = nullptr;
    for (const auto& e : info.events) {
        if (e.dispid == event.dispid) decl = &e;
    }
    py::tuple args(event.args.size());
    for (size_t i = 0; i < event.args.size(); ++i) {
        const auto& a = event.args[i];
        const std::string_view type =
            decl && i < decl->params.size() ? decl->params[i].type : std::string_view();
        py::object value;
        if (const auto* s = std::get_if<std::string>(&a)) {
            value = Decode(*s);
        } else if (const auto* u = std::get_if<uint64_t>(&a)) {
            value = py::int_(*u);
        } else {
            const int64_t n = std::get<int64_t>(a);
            value = type == "E_RESULT" ? Result(n) : py::int_(n);
        }
        args[i] = value;
    }
    return args;
}

}  // namespace hxrpy
