#include "classes.h"

#include <pybind11/stl.h>

#include <memory>
#include <string>

#include "convert.h"
#include "wrapper.h"

namespace hxrpy {

namespace {

struct ClientW : Wrapper {
    ClientW() : Wrapper(std::make_unique<hxrcomm::Client>()) {}
};
struct ServerW : Wrapper {
    ServerW() : Wrapper(std::make_unique<hxrcomm::Server>()) {}
};

// Runs a call of the layer with the GIL released: the object's event thread does the work.
template <class F>
auto Released(F&& f) {
    py::gil_scoped_release release;
    return f();
}

py::dict SaveDict(Wrapper& w) {
    w.Guard();
    const hxrcomm::PropertyBag bag = Value(Released([&] { return w.object().Save(); }));
    py::dict d;
    for (const auto& [name, value] : bag) {
        if (const auto* b = std::get_if<bool>(&value)) {
            d[py::str(name)] = py::bool_(*b);
        } else if (const auto* n = std::get_if<int64_t>(&value)) {
            d[py::str(name)] = py::int_(*n);
        } else {
            d[py::str(name)] = Decode(std::get<std::string>(value));
        }
    }
    return d;
}

void LoadDict(Wrapper& w, py::handle d) {
    w.Guard();
    if (!PyDict_Check(d.ptr())) RaiseType(w.Member("load"), "a dict", d);
    hxrcomm::PropertyBag bag;
    for (auto [key, value] : py::reinterpret_borrow<py::dict>(d)) {
        if (!PyUnicode_Check(key.ptr())) RaiseType(w.Member("load") + ": a key", "a str", key);
        const std::string name = key.cast<std::string>();
        const std::string member = w.Member(name.c_str());
        if (PyBool_Check(value.ptr())) {
            bag[name] = value.ptr() == Py_True;
        } else if (PyLong_Check(value.ptr())) {
            bag[name] = Int(value, member);
        } else if (PyUnicode_Check(value.ptr()) ||
                   PyObject_HasAttrString(value.ptr(), "__fspath__")) {
            bag[name] = Path(value, member);
        } else {
            RaiseType(member, "a bool, int or str", value);
        }
    }
    Check(Released([&] { return w.object().Load(bag); }));
}

template <class Cls>
void BindCommon(Cls& cls, hxrcomm::ObjectKind kind) {
    using W = typename Cls::type;
    using hxrcomm::Object;
    auto int_property = [&cls](const char* name, hxrcomm::Returned<int64_t> (Object::*get)() const,
                               hxrcomm::Outcome (Object::*put)(int64_t)) {
        cls.def_property(
            name,
            [get](W& w) {
                w.Guard();
                return Value(Released([&] { return (w.object().*get)(); }));
            },
            [name, put](W& w, py::handle v) {
                w.Guard();
                const int64_t n = Int(v, w.Member(name));
                Check(Released([&] { return (w.object().*put)(n); }));
            });
    };
    auto bool_property = [&cls](const char* name, hxrcomm::Returned<bool> (Object::*get)() const,
                                hxrcomm::Outcome (Object::*put)(bool)) {
        cls.def_property(
            name,
            [get](W& w) {
                w.Guard();
                return Value(Released([&] { return (w.object().*get)(); }));
            },
            [name, put](W& w, py::handle v) {
                w.Guard();
                const bool b = Bool(v, w.Member(name));
                Check(Released([&] { return (w.object().*put)(b); }));
            });
    };
    // Texts: a str; folders: also os.PathLike.
    auto text_property = [&cls](const char* name,
                                hxrcomm::Returned<std::string> (Object::*get)() const,
                                hxrcomm::Outcome (Object::*put)(const std::string&), bool path) {
        cls.def_property(
            name,
            [get](W& w) {
                w.Guard();
                return Decode(Value(Released([&] { return (w.object().*get)(); })));
            },
            [name, put, path](W& w, py::handle v) {
                w.Guard();
                const std::string s = path ? Path(v, w.Member(name)) : Text(v, w.Member(name));
                Check(Released([&] { return (w.object().*put)(s); }));
            });
    };
    int_property("CradleType", &Object::CradleType, &Object::SetCradleType);
    text_property("IPAddress", &Object::IPAddress, &Object::SetIPAddress, false);
    int_property("PortNo", &Object::PortNo, &Object::SetPortNo);
    text_property("RecvFolder", &Object::RecvFolder, &Object::SetRecvFolder, true);
    text_property("SendFolder", &Object::SendFolder, &Object::SetSendFolder, true);
    bool_property("ShowDialog", &Object::ShowDialog, &Object::SetShowDialog);
    int_property("TimeOut", &Object::TimeOut, &Object::SetTimeOut);
    bool_property("TimeSet", &Object::TimeSet, &Object::SetTimeSet);

    cls.def(
        "SearchCradle",
        [](W& w, py::handle param) {
            w.Guard();
            const int64_t p = Int(param, w.Member("SearchCradle") + ": param");
            return Value(Released([&] { return w.object().SearchCradle(p); }));
        },
        py::arg("param"), "Searches the communication units; their number.");
    cls.def(
        "GetCradleNext",
        [](W& w) {
            w.Guard();
            return Value(Released([&] { return w.object().GetCradleNext(); }));
        },
        "Takes the next unit found into CradleType, PortNo and IPAddress; whether there was one.");

    // Handlers are attributes named as the events.
    for (const auto& e : hxrcomm::TypeInfo(kind).events) {
        const int dispid = e.dispid;
        cls.def_property(
            std::string(e.name).c_str(), [dispid](W& w) { return w.Handler(dispid); },
            [dispid](W& w, py::handle fn) { w.SetHandler(dispid, fn); });
    }

    cls.def(
        "close", [](W& w) { w.Close(); },
        "Ends the link, its agent and the object's event thread.");
    cls.def("__enter__", [](py::object self) {
        self.cast<W&>().Guard();
        return self;
    });
    cls.def("__exit__", [](W& w, py::args) {
        w.Close();
        return false;
    });
    cls.def(
        "save", [](W& w) { return SaveDict(w); }, "The persisted properties as a dict.");
    cls.def(
        "load", [](W& w, py::handle d) { LoadDict(w, d); }, py::arg("d"),
        "Sets the persisted properties of d, all or none.");
    cls.def(
        "wait_event",
        [](W& w, const std::string& name, py::handle timeout) {
            return w.WaitEvent(name, timeout);
        },
        py::arg("name"), py::arg("timeout") = py::none(),
        "Pumps this thread's events until this object's event `name` ran; its arguments.");
    cls.def("_add_waiter",
            [](W& w, const std::string& name, py::handle f) { w.AddWaiter(name, f); });
    cls.def("_remove_waiter",
            [](W& w, const std::string& name, py::handle f) { w.RemoveWaiter(name, f); });
    cls.def(
        "MapPropertyToCategory",
        [kind](W& w, py::handle dispid) {
            w.Guard();
            return Value(hxrcomm::MapPropertyToCategory(
                kind, static_cast<int>(std::clamp<int64_t>(
                          Int(dispid, w.Member("MapPropertyToCategory") + ": dispid"), INT_MIN,
                          INT_MAX))));
        },
        py::arg("dispid"));
    cls.def(
        "GetCategoryName",
        [kind](W& w, py::handle propcat, py::handle lcid) {
            w.Guard();
            const int64_t cat = Int(propcat, w.Member("GetCategoryName") + ": propcat");
            const int64_t id = Int(lcid, w.Member("GetCategoryName") + ": lcid");
            return Value(hxrcomm::GetCategoryName(
                kind, static_cast<int>(std::clamp<int64_t>(cat, INT_MIN, INT_MAX)),
                static_cast<uint32_t>(id)));
        },
        py::arg("propcat"), py::arg("lcid") = 0x409);

    cls.def(py::pickle([](W& w) { return SaveDict(w); },
                       [](py::dict d) {
                           auto w = std::make_unique<W>();
                           LoadDict(*w, d);
                           return w;
                       }));

    for (const auto& c : hxrcomm::Classes()) {
        if (c.kind != kind) continue;
        cls.attr("ProgID") = std::string(c.progid);
        cls.attr("VersionIndependentProgID") = std::string(c.version_independent);
        cls.attr("Description") = std::string(c.description);
    }
}

// The GC sees the handlers and futures, so a handler that refers to its own object is no leak.
template <class W>
py::custom_type_setup Collected() {
    return py::custom_type_setup([](PyHeapTypeObject* heap_type) {
        auto* type = &heap_type->ht_type;
        type->tp_flags |= Py_TPFLAGS_HAVE_GC;
        type->tp_traverse = [](PyObject* self, visitproc visit, void* arg) {
            Py_VISIT(Py_TYPE(self));
            try {
                return py::cast<W&>(py::handle(self)).Traverse(visit, arg);
            } catch (const py::cast_error&) {
                return 0;  // not constructed yet
            }
        };
        type->tp_clear = [](PyObject* self) {
            try {
                py::cast<W&>(py::handle(self)).ClearReferences();
            } catch (const py::cast_error&) {
            }
            return 0;
        };
    });
}

}  // namespace

void BindClasses(py::module_& m) {
    using hxrcomm::ObjectKind;
    py::class_<ClientW> client(m, "hxrcommClient", Collected<ClientW>(),
                               "Connects to one terminal and moves files; results come as events.");
    client.def(py::init<>());
    BindCommon(client, ObjectKind::kClient);
    client.def_property(
        "Connect",
        [](ClientW& w) {
            w.Guard();
            return Value(Released([&] { return w.client().Connect(); }));
        },
        [](ClientW& w, py::handle v) {
            w.Guard();
            const bool b = Bool(v, w.Member("Connect"));
            Check(Released([&] { return w.client().SetConnect(b); }));
        });
    client.def_property_readonly("TermName", [](ClientW& w) {
        w.Guard();
        return Decode(Value(Released([&] { return w.client().TermName(); })));
    });
    client.def_property_readonly("File_num", [](ClientW& w) {
        w.Guard();
        Check(w.client().File_num());
        return py::none();
    });
    client.def(
        "PutFile",
        [](ClientW& w, py::handle local, py::handle remote, py::handle overwrite,
           py::handle createfolder) {
            w.Guard();
            const std::string l = Path(local, w.Member("PutFile") + ": localfilename");
            const std::string r = Text(remote, w.Member("PutFile") + ": remotefilename");
            const int64_t o = Int(overwrite, w.Member("PutFile") + ": overwrite");
            const int64_t c = Int(createfolder, w.Member("PutFile") + ": createfolder");
            Check(Released([&] { return w.client().PutFile(l, r, o, c); }));
        },
        py::arg("localfilename"), py::arg("remotefilename"), py::arg("overwrite"),
        py::arg("createfolder"));
    client.def(
        "GetFile",
        [](ClientW& w, py::handle remote, py::handle local) {
            w.Guard();
            const std::string r = Text(remote, w.Member("GetFile") + ": remotefilename");
            const auto l = OptionalPath(local, w.Member("GetFile") + ": localfilename");
            Check(Released([&] { return w.client().GetFile(r, l); }));
        },
        py::arg("remotefilename"), py::arg("localfilename") = py::none());
    client.def("Cancel", [](ClientW& w) {
        w.Guard();
        Check(Released([&] { return w.client().Cancel(); }));
    });
    auto one_text = [&client](const char* name, const char* param,
                              hxrcomm::Outcome (hxrcomm::Client::*call)(const std::string&)) {
        client.def(
            name,
            [name, param, call](ClientW& w, py::handle v) {
                w.Guard();
                const std::string s = Text(v, w.Member(name) + ": " + param);
                Check(Released([&] { return (w.client().*call)(s); }));
            },
            py::arg(param));
    };
    one_text("FindFile", "filename", &hxrcomm::Client::FindFile);
    one_text("RemoveFile", "filename", &hxrcomm::Client::RemoveFile);
    client.def(
        "RenameFile",
        [](ClientW& w, py::handle from, py::handle to) {
            w.Guard();
            const std::string a = Text(from, w.Member("RenameFile") + ": existfilename");
            const std::string b = Text(to, w.Member("RenameFile") + ": newfilename");
            Check(Released([&] { return w.client().RenameFile(a, b); }));
        },
        py::arg("existfilename"), py::arg("newfilename"));
    client.def(
        "SearchHT",
        [](ClientW& w, py::handle param) {
            w.Guard();
            const int64_t p = Int(param, w.Member("SearchHT") + ": param");
            Check(Released([&] { return w.client().SearchHT(p); }));
        },
        py::arg("param"));
    client.def("GetHTNext", [](ClientW& w) {
        w.Guard();
        return Value(Released([&] { return w.client().GetHTNext(); }));
    });
    client.def("FindFileNext", [](ClientW& w) {
        w.Guard();
        const hxrcomm::FoundFile f = Value(Released([&] { return w.client().FindFileNext(); }));
        py::object stamp = py::none();
        if (f.filestamp) {
            const auto& s = *f.filestamp;
            try {
                stamp = py::module_::import("datetime")
                            .attr("datetime")(s.year, s.month, s.day, s.hour, s.minute, s.second);
            } catch (py::error_already_set& e) {
                if (!e.matches(PyExc_ValueError)) throw;
            }
        }
        return py::module_::import("hxrcomm").attr("FindFileResult")(
            f.result, EnumValue("File_type", f.attribute), py::int_(f.filesize), Decode(f.filename),
            stamp);
    });
    client.def(
        "StopRemoteServer",
        [](ClientW& w, py::handle code) {
            w.Guard();
            const int64_t c = Int(code, w.Member("StopRemoteServer") + ": retCode");
            Check(Released([&] { return w.client().StopRemoteServer(c); }));
        },
        py::arg("retCode"));

    py::class_<ServerW> server(m, "hxrcommServer", Collected<ServerW>(),
                               "Waits for terminals that call this PC; results come as events.");
    server.def(py::init<>());
    BindCommon(server, ObjectKind::kServer);
    server.def_property(
        "Listen",
        [](ServerW& w) {
            w.Guard();
            return Value(Released([&] { return w.server().Listen(); }));
        },
        [](ServerW& w, py::handle v) {
            w.Guard();
            const bool b = Bool(v, w.Member("Listen"));
            Check(Released([&] { return w.server().SetListen(b); }));
        });
    server.def_property_readonly("TermName", [](ServerW& w) {
        w.Guard();
        return Decode(Value(Released([&] { return w.server().TermName(); })));
    });

    m.def(
        "CreateObject",
        [](py::handle progid) -> py::object {
            const std::string id = Text(progid, "CreateObject: progid");
            const auto kind = hxrcomm::KindOfProgId(id);
            if (!kind) throw py::value_error("CreateObject: unknown ProgID '" + id + "'");
            if (*kind == hxrcomm::ObjectKind::kClient) return py::cast(std::make_unique<ClientW>());
            return py::cast(std::make_unique<ServerW>());
        },
        py::arg("progid"), "A new object of the class of the ProgID.");
}

}  // namespace hxrpy
