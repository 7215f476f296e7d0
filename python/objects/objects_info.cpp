// The type library's fixed tables: enumerations, classes, members, events and categories.
#include <array>

#include "hxrcomm_objects.h"

namespace hxrcomm {
namespace {

constexpr EnumMember kResults[] = {
    {"E_OK", 0},
    {"E_NOTFOUNDDRIVE", -303},
    {"E_NOTCREATEFOLDER", -304},
    {"E_NOTOVERWRITE", -305},
    {"E_OTHER", -306},
    {"E_INCOMPLETE", -308},
    {"E_FILENOTFOUND", -309},
    {"E_BIGDATA", -310},
    {"E_NETDOWN", -311},
    {"E_TIMEOUT", -312},
    {"E_CANCELED", -313},
    {"E_REFUSED", -314},
    {"E_NOTFOUND", -315},
    {"E_WOULDBLOCK", -316},
    {"E_NOTCONNECT", -317},
    {"E_INUSE", -318},
    {"E_NOTINITIALISED", -319},
};
constexpr EnumMember kCradleTypes[] = {{"CRADLE_TYPE_USB", 1}};
constexpr EnumMember kSearchTypes[] = {{"SEARCH_CRADLE_VCOM", 1}};
constexpr EnumMember kFileTypes[] = {{"FILE_TYPE_DIRECTORY", kFileTypeDirectory},
                                     {"FILE_TYPE_FILE", kFileTypeFile}};
constexpr EnumMember kFileNums[] = {{"FIND_FILE_MAX", kFindFileMax}};

constexpr EnumInfo kEnums[] = {
    {"E_RESULT", kResults},    {"Cradle_type", kCradleTypes}, {"Search_type", kSearchTypes},
    {"File_type", kFileTypes}, {"File_num", kFileNums},
};

constexpr EnumMember kTransports[] = {
    {"HXCOMM_CRADLE_USB", 1},    {"HXCOMM_CRADLE_COM", 2},    {"HXCOMM_CRADLE_LAN", 3},
    {"HXCOMM_CRADLE_SOCKSV", 4}, {"HXCOMM_CRADLE_SOCK", 5},   {"HXCOMM_CRADLE_MODEM", 6},
    {"HXCOMM_CRADLE_TEST", 7},   {"HXCOMM_CRADLE_MEMORY", 8}, {"HXCOMM_CRADLE_IRDA", 9},
    {"HXCOMM_CRADLE_RF", 10},    {"HXCOMM_CRADLE_RFSV", 11},  {"HXCOMM_CRADLE_MODEM115K", 12},
};

constexpr ClassInfo kClasses[] = {
    {ObjectKind::kClient, "hxrcommClient", "LinkAx.hxrcommClient.1", "LinkAx.hxrcommClient",
     "hxcommClient Class"},
    {ObjectKind::kServer, "hxrcommServer", "LinkAx.hxrcommServer.1", "LinkAx.hxrcommServer",
     "hxrcommServer Class"},
};

MemberInfo Prop(int dispid, std::string_view name, std::string_view type, bool put = true,
                std::string_view help = {}) {
    return MemberInfo{dispid, name, MemberKind::kProperty, true, put, type, {}, help};
}

MemberInfo Method(int dispid, std::string_view name, std::vector<ParamInfo> params) {
    return MemberInfo{dispid, name, MemberKind::kMethod, false, false, {}, std::move(params), {}};
}

ParamInfo In(std::string_view name, std::string_view type) {
    return {name, type, false, false};
}
ParamInfo Out(std::string_view name, std::string_view type) {
    return {name, type, true, false};
}
ParamInfo Ret(std::string_view name, std::string_view type) {
    return {name, type, true, true};
}

std::vector<ParamInfo> ProgressParams() {
    return {In("status", "short"), In("filename", "text"), In("trans_size", "long"),
            In("filesize", "long")};
}

InterfaceInfo MakeClientInfo() {
    InterfaceInfo i{ObjectKind::kClient, "IhxrcommClient", "_IhxrcommClientEvents", {}, {}};
    i.members = {
        Prop(1, "CradleType", "Cradle_type"),
        Prop(2, "IPAddress", "text"),
        Prop(3, "Connect", "boolean"),
        Prop(4, "PortNo", "long"),
        Prop(5, "RecvFolder", "text"),
        Prop(6, "SendFolder", "text"),
        Prop(7, "ShowDialog", "boolean"),
        Prop(8, "TimeOut", "long"),
        Method(9, "PutFile",
               {In("localfilename", "text"), In("remotefilename", "text"), In("overwrite", "long"),
                In("createfolder", "long")}),
        Method(10, "GetFile", {In("remotefilename", "text"), In("localfilename", "text")}),
        Method(11, "Cancel", {}),
        Method(12, "FindFile", {In("filename", "text")}),
        Method(13, "RenameFile", {In("existfilename", "text"), In("newfilename", "text")}),
        Method(14, "RemoveFile", {In("filename", "text")}),
        Method(15, "SearchHT", {In("param", "Search_type")}),
        Method(16, "GetHTNext", {Ret("pResult", "boolean")}),
        Method(17, "FindFileNext",
               {Out("attribute", "File_type"), Out("filesize", "long"), Out("filename", "text"),
                Out("filestamp", "date"), Ret("pResult", "boolean")}),
        Prop(18, "TimeSet", "boolean"),
        Method(19, "SearchCradle", {In("param", "Search_type"), Ret("num", "long")}),
        Method(20, "GetCradleNext", {Ret("pResult", "boolean")}),
        Method(21, "StopRemoteServer", {In("retCode", "E_RESULT")}),
        Prop(22, "TermName", "text", false),
        Prop(23, "File_num", "File_num", false, "ﾌﾟﾛﾊﾟﾃｨ File_num"),
    };
    i.events = {
        {1, "OnSearched", {In("num", "long")}},
        {2, "OnFileTransProgress", ProgressParams()},
        {3, "OnConnected", {In("result", "E_RESULT")}},
        {4, "OnDisconnected", {In("result", "E_RESULT")}},
        {5, "OnProcedureCompleted", {In("result", "E_RESULT")}},
        {6, "OnFileFound", {In("num", "long")}},
    };
    return i;
}

InterfaceInfo MakeServerInfo() {
    InterfaceInfo i{ObjectKind::kServer, "IhxrcommServer", "_IhxrcommServerEvents", {}, {}};
    i.members = {
        Prop(1, "CradleType", "Cradle_type"),
        Prop(2, "IPAddress", "text"),
        Prop(3, "PortNo", "long"),
        Prop(4, "Listen", "boolean"),
        Prop(5, "SendFolder", "text"),
        Prop(6, "RecvFolder", "text"),
        Prop(7, "ShowDialog", "boolean"),
        Prop(8, "TimeOut", "long"),
        Prop(9, "TimeSet", "boolean"),
        Method(10, "SearchCradle", {In("param", "Search_type"), Ret("num", "long")}),
        Method(11, "GetCradleNext", {Ret("pResult", "boolean")}),
        Prop(12, "TermName", "text", false),
    };
    i.events = {
        {1, "OnListeningStart", {}},
        {2, "OnFileTransProgress", ProgressParams()},
        {3, "OnListeningFin", {In("result", "E_RESULT")}},
        {4, "OnListeningAccepted", {}},
    };
    return i;
}

// Categories by dispid; 0 for none.
int ClientCategory(int dispid) {
    if ((dispid >= 1 && dispid <= 3) || dispid == 5) return 1;
    if (dispid == 4) return 2;
    if ((dispid >= 6 && dispid <= 9) || dispid == 19) return 3;
    if (dispid == 23) return 4;
    return 0;
}

int ServerCategory(int dispid) {
    if (dispid >= 1 && dispid <= 4) return 1;
    if (dispid == 5) return 2;
    if (dispid >= 6 && dispid <= 10) return 3;
    if (dispid == 23) return 4;
    return 0;
}

constexpr std::array<std::string_view, 4> kCategoryNames = {"Connection", "Endpoint", "Transfer",
                                                            "Information"};

}  // namespace

const LibraryInfo& Library() {
    static const LibraryInfo info{
        "LINKAXLib", 1, 0, "1.0", 0x409, "HXR series communication library Type Library"};
    return info;
}

std::span<const EnumInfo> Enums() {
    return kEnums;
}
std::span<const EnumMember> TransportKinds() {
    return kTransports;
}
std::span<const ClassInfo> Classes() {
    return kClasses;
}

std::optional<ObjectKind> KindOfProgId(std::string_view progid) {
    for (const ClassInfo& c : kClasses) {
        if (progid == c.progid || progid == c.version_independent) return c.kind;
    }
    return std::nullopt;
}

const InterfaceInfo& TypeInfo(ObjectKind kind) {
    static const InterfaceInfo client = MakeClientInfo();
    static const InterfaceInfo server = MakeServerInfo();
    return kind == ObjectKind::kClient ? client : server;
}

Returned<int> MapPropertyToCategory(ObjectKind kind, int dispid) {
    const int cat = kind == ObjectKind::kClient ? ClientCategory(dispid) : ServerCategory(dispid);
    if (cat == 0) {
        return {{Status::kBadValue,
                 "MapPropertyToCategory: dispid " + std::to_string(dispid) + " has no category"},
                0};
    }
    return {{}, cat};
}

Returned<std::string> GetCategoryName(ObjectKind /*kind*/, int propcat, uint32_t /*lcid*/) {
    if (propcat < 1 || propcat > static_cast<int>(kCategoryNames.size())) {
        return {{Status::kBadValue,
                 "GetCategoryName: category " + std::to_string(propcat) + " is unknown"},
                {}};
    }
    return {{}, std::string(kCategoryNames[static_cast<size_t>(propcat - 1)])};
}

}  // namespace hxrcomm
