// Scriptable client and server objects over the C interface of libHxrLinkApi, in plain C++ so
// that a thin language binding can sit on top.
//
// Threads: an object belongs to the thread that made it (its owner); every call from another
// thread answers Status::kWrongThread and changes nothing. Each object runs its own event
// thread (started on first need) that owns its hidden window, makes every library call of the
// object and runs the message loop those calls rely on. A method hands its call to that thread
// and waits only for the call's immediate result. The agent's notifications become Events that
// are queued for the owner thread and run only while that thread pumps (EventQueue below).
//
// Results are values: nothing here throws across the interface. A put answers an Outcome
// (kBusy while Connect/Listen is true, kBadValue for a value out of range or a text that would
// be cut); library results are never Outcomes but event arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hxrcomm {

// ---- Outcomes of the calls -------------------------------------------------------------------

enum class Status {
    kOk,
    kBusy,         // a put or Load while Connect/Listen is true; nothing stored
    kBadValue,     // out of range, a text that would be cut, a NUL, an unknown name or dispid
    kBadType,      // Load: a value of the wrong kind
    kWrongThread,  // called from a thread other than the owner
    kClosed,       // called after Close()
    kFailed,       // the object could not do its work (no event thread, no window)
};

struct Outcome {
    Status status = Status::kOk;
    std::string message;  // names the member and the rule; empty for kOk
    bool ok() const { return status == Status::kOk; }
};

template <class T>
struct Returned {
    Outcome outcome;
    T value{};
    bool ok() const { return outcome.ok(); }
};

// ---- Type library ------------------------------------------------------------------------------

struct LibraryInfo {
    std::string_view name;       // "LINKAXLib"
    int major_version;           // 1
    int minor_version;           // 0
    std::string_view version;    // "1.0"
    uint32_t lcid;               // 0x409
    std::string_view help_text;  // "HXR series communication library Type Library"
};
const LibraryInfo& Library();

// An enumeration of the library, as name/value pairs in declaration order (the binding builds
// its IntEnums from these).
struct EnumMember {
    std::string_view name;
    int32_t value;
};
struct EnumInfo {
    std::string_view name;
    std::span<const EnumMember> members;
};
// E_RESULT, Cradle_type, Search_type, File_type, File_num, in this order.
std::span<const EnumInfo> Enums();
// The C header's transport kinds HXCOMM_CRADLE_USB (1) ... HXCOMM_CRADLE_MODEM115K (12).
std::span<const EnumMember> TransportKinds();

// Values of the enumerations, for C++ callers (the names of the tables above are the public
// ones; these avoid clashing with the C header's macros).
namespace result {
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kCanceled = -313;
inline constexpr int32_t kOther = -306;
inline constexpr int32_t kNotInitialised = -319;
}  // namespace result
inline constexpr int32_t kFileTypeDirectory = 1;
inline constexpr int32_t kFileTypeFile = 2;
inline constexpr int32_t kFindFileMax = 1000;

enum class ObjectKind { kClient, kServer };

// A creatable class: its name, ProgIDs and description.
struct ClassInfo {
    ObjectKind kind;
    std::string_view name;                 // "hxrcommClient"
    std::string_view progid;               // "LinkAx.hxrcommClient.1"
    std::string_view version_independent;  // "LinkAx.hxrcommClient"
    std::string_view description;          // "hxcommClient Class"
};
std::span<const ClassInfo> Classes();
// The class of either ProgID; nothing for any other text.
std::optional<ObjectKind> KindOfProgId(std::string_view progid);

// ---- Type information --------------------------------------------------------------------------

// Parameter and property types, by their type-library names: "Cradle_type", "text", "boolean",
// "long", "short", "date", "E_RESULT", "Search_type", "File_type", "File_num".
struct ParamInfo {
    std::string_view name;
    std::string_view type;
    bool out = false;     // an out parameter
    bool retval = false;  // the return value
};

enum class MemberKind { kProperty, kMethod };

struct MemberInfo {
    int dispid;
    std::string_view name;
    MemberKind kind;
    bool get = false;               // properties: readable
    bool put = false;               // properties: writable
    std::string_view type;          // properties: the value's type; methods: empty
    std::vector<ParamInfo> params;  // methods
    std::string_view help_text;     // empty unless the member has one
};

struct EventInfo {
    int dispid;
    std::string_view name;
    std::vector<ParamInfo> params;
};

struct InterfaceInfo {
    ObjectKind kind;
    std::string_view name;            // "IhxrcommClient"
    std::string_view events_name;     // "_IhxrcommClientEvents"
    std::vector<MemberInfo> members;  // dispid order
    std::vector<EventInfo> events;    // dispid order
};
const InterfaceInfo& TypeInfo(ObjectKind kind);

// Property categories: the category of a dispid (kBadValue for dispids without one) and the
// name of a category (any lcid; kBadValue for an unknown category).
Returned<int> MapPropertyToCategory(ObjectKind kind, int dispid);
Returned<std::string> GetCategoryName(ObjectKind kind, int propcat, uint32_t lcid);

// ---- Events ------------------------------------------------------------------------------------

// Sizes are full 64-bit values; texts from the terminal are its bytes unchanged (the binding
// decodes them). Other numbers (results, counts, status) are int64_t.
using EventArg = std::variant<int64_t, uint64_t, std::string>;

struct Event {
    uint64_t source = 0;  // ObjectId() of the object that raised it
    ObjectKind kind = ObjectKind::kClient;
    int dispid = 0;         // the event's dispid within its object's event interface
    std::string_view name;  // e.g. "OnConnected"
    std::vector<EventArg> args;
};

// Client events.
inline constexpr int kOnSearched = 1;            // (long num)
inline constexpr int kOnFileTransProgress = 2;   // (short status, text filename, trans, size)
inline constexpr int kOnConnected = 3;           // (E_RESULT result)
inline constexpr int kOnDisconnected = 4;        // (E_RESULT result)
inline constexpr int kOnProcedureCompleted = 5;  // (E_RESULT result)
inline constexpr int kOnFileFound = 6;           // (long num)
// Server events.
inline constexpr int kOnListeningStart = 1;     // ()
inline constexpr int kServerProgress = 2;       // as kOnFileTransProgress
inline constexpr int kOnListeningFin = 3;       // (E_RESULT result)
inline constexpr int kOnListeningAccepted = 4;  // ()

// The binding's handler: runs one event; false stops the pump after that event (the rest
// stays queued).
using EventHandler = std::function<bool(const Event&)>;

struct PumpResult {
    int ran = 0;           // events handed to the handler
    bool stopped = false;  // the handler returned false
};

// The calling thread's queue of events of the objects it owns.
namespace events {
// Readable while events wait for this thread (for an outside event loop, which then calls
// Pump(0, ...)). Owned by the queue; valid as long as the thread lives.
int EventFd();
// Waits up to timeout_ms (negative: no limit) for an event, then runs every queued event of
// this thread in order, each through handler, just after the object's state change of that
// event. Progress events not yet delivered of the same object, status and file are merged
// into the newest.
PumpResult Pump(int timeout_ms, const EventHandler& handler);
// True while this thread is inside Pump (a handler runs).
bool Pumping();
// Number of events waiting for this thread.
size_t Pending();
}  // namespace events

// ---- Properties and persistence ---------------------------------------------------------------

using PropertyValue = std::variant<bool, int64_t, std::string>;
// The 8 persisted properties by name: PortNo, CradleType, IPAddress, SendFolder, RecvFolder,
// ShowDialog, TimeOut, TimeSet.
using PropertyBag = std::map<std::string, PropertyValue>;

// A directory entry read with FindFileNext.
struct FileStamp {
    int year, month, day, hour, minute, second;  // local time
};
struct FoundFile {
    bool result = false;
    int32_t attribute = kFileTypeFile;
    uint64_t filesize = 0;
    std::string filename;                // the terminal's bytes
    std::optional<FileStamp> filestamp;  // none when the fields form no valid date
};

namespace detail {
class Core;
}

// What the client and the server share: the owner thread, the event thread, the hidden
// window, the properties both have.
class Object {
  public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectKind kind() const;
    // Unique within the process; the source of this object's events.
    uint64_t ObjectId() const;
    // Ends the handle (its agent stops), the window and the event thread; drops this object's
    // queued events. Later calls answer kClosed. Closing twice is fine.
    Outcome Close();
    bool closed() const;

    Returned<int64_t> CradleType() const;
    Outcome SetCradleType(int64_t value);  // 1 ... 12
    Returned<std::string> IPAddress() const;
    Outcome SetIPAddress(const std::string& value);  // at most 15 bytes, no NUL
    Returned<int64_t> PortNo() const;
    Outcome SetPortNo(int64_t value);  // 0 ... 65535
    Returned<std::string> RecvFolder() const;
    Outcome SetRecvFolder(const std::string& value);  // at most 259 bytes, no NUL
    Returned<std::string> SendFolder() const;
    Outcome SetSendFolder(const std::string& value);
    Returned<bool> ShowDialog() const;
    Outcome SetShowDialog(bool value);
    Returned<int64_t> TimeOut() const;
    Outcome SetTimeOut(int64_t value);  // 1 ... 50 seconds
    Returned<bool> TimeSet() const;
    Outcome SetTimeSet(bool value);
    // The library's communication-unit search (no event).
    Returned<int64_t> SearchCradle(int64_t param);
    // Copies the next unit into CradleType, PortNo and IPAddress; whether there was one.
    Returned<bool> GetCradleNext();

    Returned<PropertyBag> Save() const;
    // All or nothing: unknown keys kBadValue, wrong kinds kBadType, bad values as the puts;
    // missing keys keep their values; kBusy while Connect/Listen is true.
    Outcome Load(const PropertyBag& bag);

  protected:
    explicit Object(std::shared_ptr<detail::Core> core);
    std::shared_ptr<detail::Core> core_;
};

class Client : public Object {
  public:
    Client();

    Returned<bool> Connect() const;
    // true (was false): new handle, connect -> OnConnected; false (was true): cancel and
    // disconnect -> OnDisconnected.
    Outcome SetConnect(bool value);
    Outcome PutFile(const std::string& localfilename, const std::string& remotefilename,
                    int64_t overwrite, int64_t createfolder);  // -> OnProcedureCompleted
    // No local name: the file name of the remote path in RecvFolder.
    Outcome GetFile(const std::string& remotefilename,
                    const std::optional<std::string>& localfilename);  // -> OnProcedureCompleted
    Outcome Cancel();
    Outcome FindFile(const std::string& filename);  // -> OnFileFound
    Outcome RenameFile(const std::string& existfilename,
                       const std::string& newfilename);  // -> OnProcedureCompleted
    Outcome RemoveFile(const std::string& filename);     // -> OnProcedureCompleted
    Outcome SearchHT(int64_t param);                     // -> OnSearched
    // Copies the next found terminal's unit into CradleType, PortNo and IPAddress.
    Returned<bool> GetHTNext();
    Returned<FoundFile> FindFileNext();
    Outcome StopRemoteServer(int64_t retCode);  // -> OnProcedureCompleted
    // The terminal's name stored at the last connect event (bytes).
    Returned<std::string> TermName() const;
    // No value, only whether the call was allowed.
    Outcome File_num() const;
};

class Server : public Object {
  public:
    Server();

    Returned<bool> Listen() const;
    // true (was false): new handle, listen -> OnListeningStart, ...; false: stop listening.
    Outcome SetListen(bool value);
    // Asks the library for the handle's terminal name each time (bytes; empty without one).
    Returned<std::string> TermName() const;
};

// A new object of the class of either ProgID; null for any other text.
std::unique_ptr<Object> CreateObject(std::string_view progid);

}  // namespace hxrcomm
