"""Argument rules, type information, categories, persistence and registration."""

import pathlib
import pickle
import unittest

import hxrcomm
from hxrtest import Case

C, S = "client", "server"

# (object, member, call or value, exception, text the message names)
BAD = [
    (C, "CradleType", "5", TypeError, "CradleType"),
    (C, "CradleType", True, TypeError, "CradleType"),
    (C, "CradleType", 0, ValueError, "CradleType"),
    (C, "CradleType", 13, ValueError, "CradleType"),
    (C, "PortNo", -1, ValueError, "PortNo"),
    (C, "PortNo", 65536, ValueError, "PortNo"),
    (C, "PortNo", 70000, ValueError, "PortNo"),
    (C, "PortNo", 10**30, ValueError, "PortNo"),
    (C, "PortNo", 1.5, TypeError, "PortNo"),
    (C, "TimeOut", 0, ValueError, "TimeOut"),
    (C, "TimeOut", 51, ValueError, "TimeOut"),
    (C, "IPAddress", "1" * 16, ValueError, "IPAddress"),
    (C, "IPAddress", "1.2\0.3", ValueError, "IPAddress"),
    (C, "IPAddress", b"127.0.0.1", TypeError, "IPAddress"),
    (C, "RecvFolder", "/" + "x" * 259, ValueError, "RecvFolder"),
    (C, "SendFolder", b"/tmp", TypeError, "SendFolder"),
    (C, "SendFolder", None, TypeError, "SendFolder"),
    (C, "ShowDialog", 1, TypeError, "ShowDialog"),
    (C, "TimeSet", None, TypeError, "TimeSet"),
    (C, "Connect", 1, TypeError, "Connect"),
    (C, "OnConnected", 5, TypeError, "OnConnected"),
    (S, "Listen", "yes", TypeError, "Listen"),
    (S, "PortNo", 65536, ValueError, "PortNo"),
    (C, "PutFile", (1, "\\x", 1, 1), TypeError, "localfilename"),
    (C, "PutFile", ("/a", pathlib.PurePath("x"), 1, 1), TypeError, "remotefilename"),
    (C, "PutFile", ("/a", "\\x", True, 1), TypeError, "overwrite"),
    (C, "PutFile", ("/" + "a" * 300, "\\x", 1, 1), ValueError, "PutFile"),
    (C, "GetFile", (None, "x"), TypeError, "remotefilename"),
    (C, "GetFile", ("\\x", 5), TypeError, "localfilename"),
    (C, "RenameFile", ("\\a", "\\b\0"), ValueError, "RenameFile"),
    (C, "FindFile", (None,), TypeError, "FindFile"),
    (C, "SearchCradle", ("1",), TypeError, "SearchCradle"),
    (C, "wait_event", ("OnNothing", 0), ValueError, "OnNothing"),
    (S, "wait_event", ("OnConnected", 0), ValueError, "OnConnected"),
    (C, "MapPropertyToCategory", (24,), ValueError, "MapPropertyToCategory"),
    (C, "GetCategoryName", (9, 0x409), ValueError, "GetCategoryName"),
    (C, "load", ({"Bogus": 1},), ValueError, "Bogus"),
    (C, "load", ({"PortNo": "1"},), TypeError, "PortNo"),
    (C, "load", ({"PortNo": 2, "TimeOut": 99},), ValueError, "TimeOut"),
    (C, "load", ([("PortNo", 2)],), TypeError, "load"),
]

CLIENT_MEMBERS = [
    (1, "CradleType", "property"), (2, "IPAddress", "property"), (3, "Connect", "property"),
    (4, "PortNo", "property"), (5, "RecvFolder", "property"), (6, "SendFolder", "property"),
    (7, "ShowDialog", "property"), (8, "TimeOut", "property"), (9, "PutFile", "method"),
    (10, "GetFile", "method"), (11, "Cancel", "method"), (12, "FindFile", "method"),
    (13, "RenameFile", "method"), (14, "RemoveFile", "method"), (15, "SearchHT", "method"),
    (16, "GetHTNext", "method"), (17, "FindFileNext", "method"), (18, "TimeSet", "property"),
    (19, "SearchCradle", "method"), (20, "GetCradleNext", "method"),
    (21, "StopRemoteServer", "method"), (22, "TermName", "property"), (23, "File_num", "property"),
]
SERVER_MEMBERS = [
    (1, "CradleType", "property"), (2, "IPAddress", "property"), (3, "PortNo", "property"),
    (4, "Listen", "property"), (5, "SendFolder", "property"), (6, "RecvFolder", "property"),
    (7, "ShowDialog", "property"), (8, "TimeOut", "property"), (9, "TimeSet", "property"),
    (10, "SearchCradle", "method"), (11, "GetCradleNext", "method"), (12, "TermName", "property"),
]
CLIENT_EVENTS = [(1, "OnSearched", ("num",)),
                 (2, "OnFileTransProgress", ("status", "filename", "trans_size", "filesize")),
                 (3, "OnConnected", ("result",)), (4, "OnDisconnected", ("result",)),
                 (5, "OnProcedureCompleted", ("result",)), (6, "OnFileFound", ("num",))]
SERVER_EVENTS = [(1, "OnListeningStart", ()),
                 (2, "OnFileTransProgress", ("status", "filename", "trans_size", "filesize")),
                 (3, "OnListeningFin", ("result",)), (4, "OnListeningAccepted", ())]
CLIENT_CATEGORIES = {1: 1, 2: 1, 3: 1, 5: 1, 4: 2, 6: 3, 7: 3, 8: 3, 9: 3, 19: 3, 23: 4}
SERVER_CATEGORIES = {1: 1, 2: 1, 3: 1, 4: 1, 5: 2, 6: 3, 7: 3, 8: 3, 9: 3, 10: 3, 23: 4}


class Arguments(Case):
    def test_bad_arguments_raise_name_the_member_and_change_nothing(self):
        objects = {C: hxrcomm.hxrcommClient(), S: hxrcomm.hxrcommServer()}
        self.objects.extend(objects.values())
        for which, member, arg, error, named in BAD:
            o = objects[which]
            before = o.save()
            with self.subTest(member=member, arg=arg):
                with self.assertRaises(error) as caught:
                    if isinstance(arg, tuple):
                        getattr(o, member)(*arg)
                    else:
                        setattr(o, member, arg)
                self.assertIn(named, str(caught.exception))
                self.assertEqual(o.save(), before)

    def test_good_values_and_their_types(self):
        c = hxrcomm.hxrcommClient()
        self.objects.append(c)
        c.CradleType = hxrcomm.HXCOMM_CRADLE_SOCK
        c.CradleType = hxrcomm.Cradle_type.CRADLE_TYPE_USB
        self.assertEqual(c.CradleType, 1)
        c.PortNo = 65535
        c.IPAddress = "255.255.255.255"
        c.RecvFolder = pathlib.Path("/tmp")
        self.assertEqual(c.RecvFolder, "/tmp")
        c.SendFolder = "/" + "y" * 258
        # Names that are not valid UTF-8 keep their bytes through surrogate escapes.
        c.SendFolder = "/tmp/\udcff"
        self.assertEqual(c.SendFolder, "/tmp/\udcff")
        self.assertIs(c.ShowDialog, False)
        self.assertIs(c.TimeSet, True)
        self.assertEqual(c.TimeOut, 10)
        self.assertIsNone(c.File_num)
        self.assertEqual(c.TermName, "")
        self.assertIs(c.Connect, False)
        self.assertIsNone(c.OnConnected)
        self.assertEqual(c.FindFileNext(),
                         hxrcomm.FindFileResult(False, hxrcomm.File_type.FILE_TYPE_FILE, 0, "", None))
        self.assertIsInstance(c.SearchCradle(hxrcomm.Search_type.SEARCH_CRADLE_VCOM), int)
        self.assertIsInstance(c.GetCradleNext(), bool)
        self.assertIsInstance(c.GetHTNext(), bool)


class Library(unittest.TestCase):
    def test_typeinfo_follows_the_interfaces(self):
        info = hxrcomm.typeinfo()
        self.assertEqual(set(info), {"IhxrcommClient", "_IhxrcommClientEvents",
                                     "IhxrcommServer", "_IhxrcommServerEvents"})
        for name, table in (("IhxrcommClient", CLIENT_MEMBERS), ("IhxrcommServer", SERVER_MEMBERS)):
            self.assertEqual([(m.dispid, m.name, m.kind) for m in info[name]], table)
        for name, table in (("_IhxrcommClientEvents", CLIENT_EVENTS),
                            ("_IhxrcommServerEvents", SERVER_EVENTS)):
            self.assertEqual([(e.dispid, e.name, tuple(p.name for p in e.params))
                              for e in info[name]], table)
        client = {m.name: m for m in info["IhxrcommClient"]}
        self.assertEqual(client["TermName"].access, ("get",))
        self.assertEqual(client["PortNo"].access, ("get", "put"))
        self.assertEqual(client["Connect"].type, "boolean")
        self.assertEqual(client["File_num"].help_text, "ﾌﾟﾛﾊﾟﾃｨ File_num")
        self.assertEqual([(p.name, p.type, p.out, p.retval) for p in client["FindFileNext"].params],
                         [("attribute", "File_type", True, False), ("filesize", "long", True, False),
                          ("filename", "text", True, False), ("filestamp", "date", True, False),
                          ("pResult", "boolean", True, True)])
        events = {e.name: e for e in info["_IhxrcommClientEvents"]}
        self.assertEqual([p.type for p in events["OnFileTransProgress"].params],
                         ["short", "text", "long", "long"])
        self.assertEqual(events["OnConnected"].params[0].type, "E_RESULT")

    def test_categories_as_the_table(self):
        for cls, table in ((hxrcomm.hxrcommClient, CLIENT_CATEGORIES),
                           (hxrcomm.hxrcommServer, SERVER_CATEGORIES)):
            with cls() as o:
                for dispid in range(0, 30):
                    if dispid in table:
                        self.assertEqual(o.MapPropertyToCategory(dispid), table[dispid])
                    else:
                        with self.assertRaises(ValueError):
                            o.MapPropertyToCategory(dispid)
                for cat in sorted(set(table.values())):
                    self.assertIsInstance(o.GetCategoryName(cat, 0x409), str)
                    self.assertTrue(o.GetCategoryName(cat, 0x409))

    def test_library_attributes_and_create_object(self):
        self.assertEqual(hxrcomm.LIBRARY_NAME, "LINKAXLib")
        self.assertEqual(hxrcomm.LIBRARY_VERSION, "1.0")
        self.assertEqual(hxrcomm.LIBRARY_LCID, 0x409)
        self.assertEqual(hxrcomm.LIBRARY_HELP, "HXR series communication library Type Library")
        self.assertEqual(hxrcomm.DESCRIPTIONS, {"hxrcommClient": "hxcommClient Class",
                                                "hxrcommServer": "hxrcommServer Class"})
        self.assertEqual(hxrcomm.hxrcommClient.ProgID, "LinkAx.hxrcommClient.1")
        self.assertEqual(hxrcomm.hxrcommServer.VersionIndependentProgID, "LinkAx.hxrcommServer")
        for progid, cls in (("LinkAx.hxrcommClient.1", hxrcomm.hxrcommClient),
                            ("LinkAx.hxrcommClient", hxrcomm.hxrcommClient),
                            ("LinkAx.hxrcommServer.1", hxrcomm.hxrcommServer),
                            ("LinkAx.hxrcommServer", hxrcomm.hxrcommServer)):
            self.assertIs(hxrcomm.PROGIDS[progid], cls)
            with hxrcomm.CreateObject(progid) as o:
                self.assertIs(type(o), cls)
        with self.assertRaises(ValueError):
            hxrcomm.CreateObject("LinkAx.hxrcommOther")
        with self.assertRaises(TypeError):
            hxrcomm.CreateObject(1)
        self.assertEqual(hxrcomm.E_RESULT.E_NOTINITIALISED, -319)
        self.assertEqual(len(hxrcomm.E_RESULT), 17)
        self.assertEqual([m.name for m in hxrcomm.Cradle_type], ["CRADLE_TYPE_USB"])
        self.assertEqual(hxrcomm.File_num.FIND_FILE_MAX, 1000)
        self.assertEqual((hxrcomm.HXCOMM_CRADLE_USB, hxrcomm.HXCOMM_CRADLE_MODEM115K), (1, 12))


class Persistence(Case):
    def test_save_load_pickle_round_trip(self):
        c = hxrcomm.hxrcommClient()
        self.objects.append(c)
        self.assertEqual(set(c.save()), {"PortNo", "CradleType", "IPAddress", "SendFolder",
                                         "RecvFolder", "ShowDialog", "TimeOut", "TimeSet"})
        self.assertEqual(c.save()["RecvFolder"], "./")
        values = {"PortNo": 5001, "CradleType": 5, "IPAddress": "127.0.0.1",
                  "SendFolder": self.send, "RecvFolder": pathlib.Path(self.recv),
                  "ShowDialog": True, "TimeOut": 7, "TimeSet": False}
        c.load(values)
        values["RecvFolder"] = self.recv
        self.assertEqual(c.save(), values)
        c.load({"TimeOut": 9})
        self.assertEqual(c.save(), dict(values, TimeOut=9))

        copy = pickle.loads(pickle.dumps(c))
        self.objects.append(copy)
        self.assertIsNot(copy, c)
        self.assertIs(type(copy), hxrcomm.hxrcommClient)
        self.assertEqual(copy.save(), c.save())
        self.assertIs(copy.Connect, False)

        s = hxrcomm.hxrcommServer()
        self.objects.append(s)
        s.load({"PortNo": 6000, "TimeSet": False})
        again = pickle.loads(pickle.dumps(s))
        self.objects.append(again)
        self.assertIs(type(again), hxrcomm.hxrcommServer)
        self.assertEqual(again.save(), s.save())


if __name__ == "__main__":
    unittest.main()
