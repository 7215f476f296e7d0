#include <string>

#include "classes.h"
#include "convert.h"
#include "hxrcomm_objects.h"

namespace hxrpy {

namespace {

py::tuple Params(const std::vector<hxrcomm::ParamInfo>& params) {
    py::object param = py::module_::import("hxrcomm").attr("Param");
    py::tuple out(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const auto& p = params[i];
        out[i] = param(std::string(p.name), std::string(p.type), p.out, p.retval);
    }
    return out;
}

// Each interface's members and each event interface's events, in dispid order.
py::dict TypeInfo() {
    py::module_ m = py::module_::import("hxrcomm");
    py::object member = m.attr("Member");
    py::object event = m.attr("EventMember");
    py::dict out;
    for (const auto kind : {hxrcomm::ObjectKind::kClient, hxrcomm::ObjectKind::kServer}) {
        const auto& info = hxrcomm::TypeInfo(kind);
        py::list members;
        for (const auto& mi : info.members) {
            py::list access;
            if (mi.get) access.append("get");
            if (mi.put) access.append("put");
            const bool property = mi.kind == hxrcomm::MemberKind::kProperty;
            members.append(member(mi.dispid, std::string(mi.name), property ? "property" : "method",
                                  py::tuple(access),
                                  property ? py::object(py::str(std::string(mi.type))) : py::none(),
                                  Params(mi.params), std::string(mi.help_text)));
        }
        py::list events;
        for (const auto& e : info.events) {
            events.append(event(e.dispid, std::string(e.name), Params(e.params)));
        }
        out[py::str(std::string(info.name))] = py::tuple(members);
        out[py::str(std::string(info.events_name))] = py::tuple(events);
    }
    return out;
}

}  // namespace

void BindLibrary(py::module_& m) {
    py::object int_enum = py::module_::import("enum").attr("IntEnum");
    for (const auto& e : hxrcomm::Enums()) {
        py::list members;
        for (const auto& v : e.members)
            members.append(py::make_tuple(std::string(v.name), v.value));
        m.attr(std::string(e.name).c_str()) =
            int_enum(std::string(e.name), members, py::arg("module") = "hxrcomm");
    }
    for (const auto& k : hxrcomm::TransportKinds()) m.attr(std::string(k.name).c_str()) = k.value;

    const auto& lib = hxrcomm::Library();
    m.attr("LIBRARY_NAME") = std::string(lib.name);
    m.attr("LIBRARY_VERSION") = std::string(lib.version);
    m.attr("LIBRARY_VERSION_INFO") = py::make_tuple(lib.major_version, lib.minor_version);
    m.attr("LIBRARY_LCID") = lib.lcid;
    m.attr("LIBRARY_HELP") = std::string(lib.help_text);
    m.doc() = std::string(lib.help_text);

    py::dict progids;
    py::dict descriptions;
    for (const auto& c : hxrcomm::Classes()) {
        py::object cls = m.attr(std::string(c.name).c_str());
        progids[py::str(std::string(c.progid))] = cls;
        progids[py::str(std::string(c.version_independent))] = cls;
        descriptions[py::str(std::string(c.name))] = std::string(c.description);
    }
    m.attr("PROGIDS") = progids;
    m.attr("DESCRIPTIONS") = descriptions;

    m.def("typeinfo", &TypeInfo,
          "Members and events of each interface in dispid order, with kinds and parameter types.");
}

}  // namespace hxrpy
