// The client object: one terminal connection, file requests, and the terminal search.
#include <hxcomm.h>

#include <cstring>

#include "file_stamp.h"
#include "hxrcomm_objects.h"
#include "object_core.h"
#include "progress_event.h"
#include "properties.h"

namespace hxrcomm {
namespace {

using detail::Core;

// Paths reach the library in its fixed path fields.
constexpr size_t kMaxPathBytes = HXCOMM_MAX_PATH - 1;

// Adds the client's part to Core: library notifications become queued events, and a request that
// ends at once is fed through the same path. Callers thus learn a library result from an event,
// whether it came immediately or later.
class ClientCore final : public Core {
  public:
    ClientCore() : Core(ObjectKind::kClient) {}

    // The hidden window's notifications, and failures that came back at once.
    void OnNotify(uint64_t code, int64_t value) override {
        switch (code) {
            // Code 0 stands for the end of a terminal search; SearchHT also passes it directly
            // when the search ends at once.
            case 0:
                Raise(kOnSearched, {value});
                break;
            case HXCOMM_EV_CONNECT: {
                // The name is read now, while the handle is the one that connected.
                std::optional<std::string> name;
                if (handle != 0) {
                    HXCOMM_HTInfo info{};
                    if (hxcommGetHTInfo(handle, &info, nullptr) == HXCOMM_OK) {
                        // The length is bounded by the field's size, so a name that fills the
                        // field without a terminating NUL is not read past its end.
                        name = std::string(info.term_name,
                                           strnlen(info.term_name, sizeof info.term_name));
                    }
                }
                // The name travels inside the callback and is stored just before the handler runs,
                // so TermName already answers it within OnConnected. If it could not be read, the
                // stored name stays as it was.
                Raise(kOnConnected, {value}, [name](Core& c) {
                    if (!name) return;
                    std::lock_guard lock(c.mu);
                    c.term_name = *name;
                });
                break;
            }
            case HXCOMM_EV_DISCONNECT:
                // The flag falls when the event is pumped, not when the notification arrives, so
                // Connect keeps answering true until then. Closing the handle is posted because
                // library calls belong to the event thread.
                Raise(kOnDisconnected, {value}, [](Core& c) {
                    c.active = false;
                    c.Post([&c] { c.CloseHandle(); });
                });
                break;
            case HXCOMM_EV_REQUEST:
                Raise(kOnProcedureCompleted, {value});
                break;
            case HXCOMM_EV_LISTING:
                Raise(kOnFileFound, {value});
                break;
            case HXCOMM_EV_PROGRESS:
                Raise(kOnFileTransProgress, detail::ProgressArgs(value));
                break;
            default:
                break;
        }
    }

    // Runs a request whose end comes as event `code`; a result other than "accepted" is that
    // event at once.
    Outcome Request(uint64_t code, const std::function<HXCOMM_RESULT(int timeout)>& call) {
        return Run([&] {
            int seconds;
            {
                // The timeout is copied under the lock and the lock released before the library
                // call, so other users of the mutex do not wait for that call.
                std::lock_guard lock(mu);
                seconds = timeout;
            }
            const HXCOMM_RESULT r = call(seconds);
            // HXCOMM_WOULDBLOCK means the request was accepted and a notification will follow.
            // Anything else is final: a listing refused with -306 becomes OnFileFound(-306)
            // without further waiting.
            if (r != HXCOMM_WOULDBLOCK) OnNotify(code, r);
        });
    }
};

// The cast holds because Client's constructor is what supplies the core, and it makes a
// ClientCore.
ClientCore& Of(const std::shared_ptr<Core>& core) {
    return static_cast<ClientCore&>(*core);
}

// Refuses values that a later cast to int would change; 4294967296, for instance, would become 0.
Outcome CheckInt32(std::string_view member, int64_t value) {
    return detail::CheckRange(member, value, INT32_MIN, INT32_MAX);
}

// The first failed check of a call.
Outcome First(std::initializer_list<Outcome> checks) {
    // The braced list is evaluated in full, left to right, before this runs. Callers put the
    // core's own check first, so a wrong thread or a closed object is reported ahead of a bad
    // argument.
    for (const Outcome& o : checks) {
        if (!o.ok()) return o;
    }
    return {};
}

}  // namespace

Client::Client() : Object(std::make_shared<ClientCore>()) {}

Returned<bool> Client::Connect() const {
    Outcome o = core_->Check("Connect");
    return {std::move(o), core_->active};
}

Outcome Client::SetConnect(bool value) {
    Outcome o = core_->Check("Connect");
    // Putting the value Connect already has succeeds without a request, so no event follows.
    if (!o.ok() || value == core_->active) return o;
    ClientCore& c = Of(core_);
    if (value) {
        // Set before the request goes out, so Connect is already true while the connection is
        // still being made.
        c.active = true;
        return c.Request(HXCOMM_EV_CONNECT, [&c](int seconds) {
            c.NewHandle();
            return hxcommConnect(c.handle, seconds);
        });
    }
    // The flag is not cleared here; that happens when the disconnect event is pumped.
    return c.Request(HXCOMM_EV_DISCONNECT, [&c](int seconds) {
        hxcommCancel(c.handle);
        return hxcommDisconnect(c.handle, seconds);
    });
}

Outcome Client::PutFile(const std::string& localfilename, const std::string& remotefilename,
                        int64_t overwrite, int64_t createfolder) {
    Outcome o = First({core_->Check("PutFile"),
                       detail::CheckText("PutFile localfilename", localfilename, kMaxPathBytes),
                       detail::CheckText("PutFile remotefilename", remotefilename, kMaxPathBytes),
                       CheckInt32("PutFile overwrite", overwrite),
                       CheckInt32("PutFile createfolder", createfolder)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    // Capturing by reference, also in the other requests, relies on Run returning only after the
    // call was made on the event thread. A call that was merely posted would find the arguments
    // gone.
    return c.Request(HXCOMM_EV_REQUEST, [&](int seconds) {
        return hxcommPutFile(c.handle, localfilename.c_str(), remotefilename.c_str(), seconds,
                             static_cast<int>(overwrite), static_cast<int>(createfolder));
    });
}

Outcome Client::GetFile(const std::string& remotefilename,
                        const std::optional<std::string>& localfilename) {
    // A missing local name is checked as an empty text but reaches the library as a null pointer,
    // which keeps it distinct from an empty name given by the caller.
    Outcome o = First(
        {core_->Check("GetFile"),
         detail::CheckText("GetFile remotefilename", remotefilename, kMaxPathBytes),
         detail::CheckText("GetFile localfilename", localfilename.value_or(""), kMaxPathBytes)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    return c.Request(HXCOMM_EV_REQUEST, [&](int seconds) {
        return hxcommGetFile(c.handle, remotefilename.c_str(),
                             localfilename ? localfilename->c_str() : nullptr, seconds);
    });
}

Outcome Client::Cancel() {
    Outcome o = core_->Check("Cancel");
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    // Uses Run and not Request because cancelling raises no event of its own; the library's result
    // is dropped.
    return c.Run([&c] { hxcommCancel(c.handle); });
}

Outcome Client::FindFile(const std::string& filename) {
    Outcome o = First({core_->Check("FindFile"),
                       detail::CheckText("FindFile filename", filename, kMaxPathBytes)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    return c.Request(HXCOMM_EV_LISTING, [&](int seconds) {
        // The library needs a place for the count, but it is not read here: OnFileFound carries
        // the notification's value or the immediate result.
        int count = 0;
        return hxcommFindFile(c.handle, filename.c_str(), &count, seconds);
    });
}

Outcome Client::RenameFile(const std::string& existfilename, const std::string& newfilename) {
    Outcome o = First({core_->Check("RenameFile"),
                       detail::CheckText("RenameFile existfilename", existfilename, kMaxPathBytes),
                       detail::CheckText("RenameFile newfilename", newfilename, kMaxPathBytes)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    return c.Request(HXCOMM_EV_REQUEST, [&](int seconds) {
        return hxcommRenameFile(c.handle, existfilename.c_str(), newfilename.c_str(), seconds);
    });
}

Outcome Client::RemoveFile(const std::string& filename) {
    Outcome o = First({core_->Check("RemoveFile"),
                       detail::CheckText("RemoveFile filename", filename, kMaxPathBytes)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    return c.Request(HXCOMM_EV_REQUEST, [&](int seconds) {
        return hxcommRemoveFile(c.handle, filename.c_str(), seconds);
    });
}

Outcome Client::StopRemoteServer(int64_t retCode) {
    Outcome o = First({core_->Check("StopRemoteServer"), CheckInt32("StopRemoteServer", retCode)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    return c.Request(HXCOMM_EV_REQUEST, [&](int seconds) {
        return hxcommStopRemoteServer(c.handle, static_cast<HXCOMM_RESULT>(retCode), seconds);
    });
}

Outcome Client::SearchHT(int64_t param) {
    Outcome o = First({core_->Check("SearchHT"), CheckInt32("SearchHT", param)});
    if (!o.ok()) return o;
    ClientCore& c = Of(core_);
    // The search window lives on the event thread, whose loop drives it.
    return c.Run([&] {
        int count = 0;
        const HXCOMM_RESULT r =
            hxcommSearchHT(c.hwnd, detail::kNotifyMessage, static_cast<int>(param), &count);
        // Request does not fit, since an immediate success must be turned into its count:
        // HXCOMM_OK with 3 terminals found gives OnSearched(3), while an error passes its code as
        // the number.
        if (r != HXCOMM_WOULDBLOCK) c.OnNotify(0, r == HXCOMM_OK ? count : r);
    });
}

Returned<bool> Client::GetHTNext() {
    Outcome o = core_->Check("GetHTNext");
    if (!o.ok()) return {std::move(o), false};
    bool got = false;
    o = core_->Run([&] {
        HXCOMM_HTInfo unit{};
        got = hxcommGetHTNext(&unit) == 1;
        // The stored unit is replaced only when there was a next one, so reaching the end of the
        // list keeps the last unit. The lock covers the copy because this runs on the event
        // thread.
        if (got) {
            std::lock_guard lock(core_->mu);
            core_->ht = unit;
        }
    });
    return {std::move(o), got};
}

Returned<FoundFile> Client::FindFileNext() {
    Outcome o = core_->Check("FindFileNext");
    if (!o.ok()) return {std::move(o), {}};
    FoundFile found;
    ClientCore& c = Of(core_);
    o = c.Run([&] {
        HXCOMM_FileInfo e{};
        // The end of the listing and a library error look the same to the caller: the outcome is
        // ok, result is false and the other fields keep their defaults.
        if (hxcommFindFileNext(c.handle, &e) != HXCOMM_OK) return;
        found.result = true;
        found.attribute = e.attribute;
        found.filesize = e.filesize;
        found.filename.assign(e.filename, strnlen(e.filename, sizeof e.filename));
        found.filestamp = detail::StampOf(e);
    });
    return {std::move(o), std::move(found)};
}

Returned<std::string> Client::TermName() const {
    Outcome o = core_->Check("TermName");
    if (!o.ok()) return {std::move(o), {}};
    // Only the copy is made under the lock. The text changes when a connect event is pumped, so a
    // connection whose event is still queued does not show here yet.
    std::lock_guard lock(core_->mu);
    return {{}, core_->term_name};
}

Outcome Client::File_num() const {
    return core_->Check("File_num");
}

}  // namespace hxrcomm
