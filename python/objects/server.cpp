// The server object: waits for terminals that call the PC.
#include <hxcomm.h>

#include <cstring>

#include "hxrcomm_objects.h"
#include "object_core.h"
#include "progress_event.h"

namespace hxrcomm {
namespace {

using detail::Core;

// The listener's ends after which it does not listen again.
bool EndsListening(int64_t result) {
    return result == HXCOMM_NOTINITIALISED || result == HXCOMM_CANCELED || result == HXCOMM_OTHER;
}

class ServerCore final : public Core {
  public:
    ServerCore() : Core(ObjectKind::kServer) {}

    void OnNotify(uint64_t code, int64_t value) override {
        switch (code) {
            case HXCOMM_EV_LISTEN_STARTED:
                Raise(kOnListeningStart, {});
                break;
            case HXCOMM_EV_ACCEPTED:
                Raise(kOnListeningAccepted, {});
                break;
            case HXCOMM_EV_LISTEN_ENDED:
                Raise(kOnListeningFin, {value}, [value](Core& c) {
                    if (!EndsListening(value)) return;
                    c.active = false;
                    c.Post([&c] { c.CloseHandle(); });
                });
                break;
            case HXCOMM_EV_PROGRESS:
                Raise(kServerProgress, detail::ProgressArgs(value));
                break;
            default:
                break;
        }
    }
};

}  // namespace

Server::Server() : Object(std::make_shared<ServerCore>()) {}

Returned<bool> Server::Listen() const {
    Outcome o = core_->Check("Listen");
    return {std::move(o), core_->active};
}

Outcome Server::SetListen(bool value) {
    Outcome o = core_->Check("Listen");
    if (!o.ok() || value == core_->active) return o;
    Core& c = *core_;
    if (value) {
        c.active = true;
        return c.Run([&c] {
            c.NewHandle();
            const HXCOMM_RESULT r = hxcommListen(c.handle);
            if (r != HXCOMM_OK && r != HXCOMM_WOULDBLOCK) {
                c.OnNotify(HXCOMM_EV_LISTEN_STARTED, 0);
                c.OnNotify(HXCOMM_EV_LISTEN_ENDED, r);
            }
        });
    }
    return c.Run([&c] { hxcommStopListening(c.handle); });
}

Returned<std::string> Server::TermName() const {
    Outcome o = core_->Check("TermName");
    if (!o.ok()) return {std::move(o), {}};
    std::string name;
    o = core_->Run([&] {
        HXCOMM_HTInfo info{};
        if (core_->handle != 0 && hxcommGetHTInfo(core_->handle, &info, nullptr) == HXCOMM_OK) {
            name.assign(info.term_name, strnlen(info.term_name, sizeof info.term_name));
        }
    });
    return {std::move(o), std::move(name)};
}

}  // namespace hxrcomm
