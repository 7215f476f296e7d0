// The fixed tables: members and events in dispid order, categories, enumerations, classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hxrcomm_objects.h"

namespace {

using hxrcomm::ObjectKind;

// Collects the names in table order and checks on the way that dispids run 1, 2, 3 and so on
// without gaps. EXPECT lets the walk go on after a mismatch, so the caller still compares the full
// list.
std::vector<std::string> MemberNames(ObjectKind kind) {
    std::vector<std::string> names;
    int dispid = 0;
    for (const auto& m : hxrcomm::TypeInfo(kind).members) {
        EXPECT_EQ(m.dispid, ++dispid) << m.name;
        names.emplace_back(m.name);
    }
    return names;
}

// Does the same for events, whose dispids start again at 1 and so overlap those of the members.
std::vector<std::string> EventNames(ObjectKind kind) {
    std::vector<std::string> names;
    int dispid = 0;
    for (const auto& e : hxrcomm::TypeInfo(kind).events) {
        EXPECT_EQ(e.dispid, ++dispid) << e.name;
        names.emplace_back(e.name);
    }
    return names;
}

// Pins the full order, since a member's position fixes its dispid. Inserting a name in the middle
// would renumber all that follow, so both the list and the indexes used below would need changing.
TEST(ObjectsTypeInfo, ClientMembersAndEventsInDispidOrder) {
    EXPECT_EQ(MemberNames(ObjectKind::kClient),
              (std::vector<std::string>{
                  "CradleType",       "IPAddress",    "Connect",    "PortNo",       "RecvFolder",
                  "SendFolder",       "ShowDialog",   "TimeOut",    "PutFile",      "GetFile",
                  "Cancel",           "FindFile",     "RenameFile", "RemoveFile",   "SearchHT",
                  "GetHTNext",        "FindFileNext", "TimeSet",    "SearchCradle", "GetCradleNext",
                  "StopRemoteServer", "TermName",     "File_num"}));
    EXPECT_EQ(EventNames(ObjectKind::kClient),
              (std::vector<std::string>{"OnSearched", "OnFileTransProgress", "OnConnected",
                                        "OnDisconnected", "OnProcedureCompleted", "OnFileFound"}));
    const auto& info = hxrcomm::TypeInfo(ObjectKind::kClient);
    EXPECT_EQ(info.name, "IhxrcommClient");
    EXPECT_EQ(info.events_name, "_IhxrcommClientEvents");
    // Indexes are one less than the dispid: index 16 is dispid 17, FindFileNext. The size check
    // has to stop the test on failure, because parameters 3 and 4 are read next.
    const auto& next = info.members[16];
    ASSERT_EQ(next.params.size(), 5u);
    EXPECT_EQ(next.params[3].type, "date");
    EXPECT_TRUE(next.params[4].retval);
    EXPECT_FALSE(info.members[21].put) << "TermName is read-only";
    EXPECT_EQ(info.members[22].help_text, "ﾌﾟﾛﾊﾟﾃｨ File_num");
    // Index 1 is OnFileTransProgress, whose four arguments are the ones the progress events
    // deliver.
    const auto& progress = info.events[1].params;
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0].type, "short");
    EXPECT_EQ(progress[1].name, "filename");
}

// The server numbers its members separately: PortNo is dispid 3 here but 4 on the client. A dispid
// therefore means nothing without its object kind.
TEST(ObjectsTypeInfo, ServerMembersAndEventsInDispidOrder) {
    EXPECT_EQ(MemberNames(ObjectKind::kServer),
              (std::vector<std::string>{"CradleType", "IPAddress", "PortNo", "Listen", "SendFolder",
                                        "RecvFolder", "ShowDialog", "TimeOut", "TimeSet",
                                        "SearchCradle", "GetCradleNext", "TermName"}));
    EXPECT_EQ(EventNames(ObjectKind::kServer),
              (std::vector<std::string>{"OnListeningStart", "OnFileTransProgress", "OnListeningFin",
                                        "OnListeningAccepted"}));
    EXPECT_EQ(hxrcomm::TypeInfo(ObjectKind::kServer).events_name, "_IhxrcommServerEvents");
}

// Looks up each dispid from 0 to 24 for both kinds and compares it with the arrays, whose index is
// the dispid itself. The arrays are not derived from the member lists: the server has category 4
// at dispid 23, though its list ends at 12.
TEST(ObjectsTypeInfo, CategoriesAsTabled) {
    // dispid -> category, 0 for none; dispids 0 ... 24.
    const int client[] = {0, 1, 1, 1, 2, 1, 3, 3, 3, 3, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0};
    const int server[] = {0, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 0, 0,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0};
    for (int dispid = 0; dispid <= 24; ++dispid) {
        const auto c = hxrcomm::MapPropertyToCategory(ObjectKind::kClient, dispid);
        const auto s = hxrcomm::MapPropertyToCategory(ObjectKind::kServer, dispid);
        // A failed lookup is folded into 0, which no category uses, so one comparison covers both
        // outcomes.
        EXPECT_EQ(c.ok() ? c.value : 0, client[dispid]) << "client dispid " << dispid;
        EXPECT_EQ(s.ok() ? s.value : 0, server[dispid]) << "server dispid " << dispid;
        // Having no category must be reported as a bad value, not as some other failure.
        if (!c.ok()) {
            EXPECT_EQ(c.outcome.status, hxrcomm::Status::kBadValue);
        }
    }
    // Categories run from 1 to 4, and each must have a name that is not empty. The two calls after
    // the loop try the numbers just outside, 5 and 0, with different language ids.
    for (int cat = 1; cat <= 4; ++cat) {
        const auto name = hxrcomm::GetCategoryName(ObjectKind::kClient, cat, 0x409);
        ASSERT_TRUE(name.ok());
        EXPECT_FALSE(name.value.empty());
    }
    EXPECT_EQ(hxrcomm::GetCategoryName(ObjectKind::kServer, 5, 0x409).outcome.status,
              hxrcomm::Status::kBadValue);
    EXPECT_EQ(hxrcomm::GetCategoryName(ObjectKind::kServer, 0, 0x411).outcome.status,
              hxrcomm::Status::kBadValue);
}

// Spot-checks the tables by position, so reordering an enumeration or a transport kind fails here
// even if nothing is lost. The counts catch added or dropped entries.
TEST(ObjectsTypeInfo, EnumerationsLibraryAndClasses) {
    const auto enums = hxrcomm::Enums();
    ASSERT_EQ(enums.size(), 5u);
    EXPECT_EQ(enums[0].name, "E_RESULT");
    EXPECT_EQ(enums[0].members.size(), 17u);
    EXPECT_EQ(enums[0].members.back().name, "E_NOTINITIALISED");
    EXPECT_EQ(enums[0].members.back().value, -319);
    EXPECT_EQ(enums[4].members[0].value, 1000);
    // Twelve kinds fit the CradleType setter, which refuses 0 and 13.
    EXPECT_EQ(hxrcomm::TransportKinds().size(), 12u);
    EXPECT_EQ(hxrcomm::TransportKinds()[4].name, "HXCOMM_CRADLE_SOCK");
    EXPECT_EQ(hxrcomm::Library().name, "LINKAXLib");
    EXPECT_EQ(hxrcomm::Library().lcid, 0x409u);

    // A ProgId is found with its version suffix .1 or with none, while .2 finds nothing.
    // CreateObject also needs the library prefix, so the bare class name gives no object.
    EXPECT_EQ(hxrcomm::KindOfProgId("LinkAx.hxrcommClient.1"), ObjectKind::kClient);
    EXPECT_EQ(hxrcomm::KindOfProgId("LinkAx.hxrcommServer"), ObjectKind::kServer);
    EXPECT_FALSE(hxrcomm::KindOfProgId("LinkAx.hxrcommClient.2"));
    const auto made = hxrcomm::CreateObject("LinkAx.hxrcommServer.1");
    // Stops the test when nothing was made, since the next line dereferences the result.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->kind(), ObjectKind::kServer);
    EXPECT_FALSE(hxrcomm::CreateObject("hxrcommServer"));
    // The texts are compared exactly, including the client's "hxcomm" beside the server's
    // "hxrcomm".
    EXPECT_EQ(hxrcomm::Classes()[0].description, "hxcommClient Class");
    EXPECT_EQ(hxrcomm::Classes()[1].description, "hxrcommServer Class");
}

}  // namespace
