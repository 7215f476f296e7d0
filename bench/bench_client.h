// The PC side of a benchmark run: one connected client session over a given transport, with the
// put and get of whole files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/messages.h"

namespace bench {

class PcSession {
  public:
    static constexpr uint32_t kTimeout = 30;

    // ml is not owned and must outlive the session; dir holds the local files.
    PcSession(MiddleLayer& ml, uint16_t version, const std::filesystem::path& dir) : dir_(dir) {
        client_.SetML(&ml, nullptr);
        client_.NotifyDefaultPath(dir_.c_str(), dir_.c_str());
        ReqConnect c;
        c.SetVersion(version);
        ok_ = c.Request(client_, kTimeout) == HXCOMM_OK;
    }
    ~PcSession() {
        ReqDisconnect d;
        if (ok_) d.Request(client_, kTimeout);
    }
    PcSession(const PcSession&) = delete;
    PcSession& operator=(const PcSession&) = delete;

    bool ok() const { return ok_; }
    uint16_t version() const { return client_.GetProtocolVersion(); }

    HXCOMM_RESULT Put(const std::string& local, const std::string& remote) {
        MacPutFile p;
        p.SetLocalPath((dir_ / local).c_str());
        p.SetRemotePath(remote.c_str());
        p.SetOverwrite(true);
        p.SetCreateFolder(true);
        return Finish(p.Request(client_, kTimeout));
    }
    HXCOMM_RESULT Get(const std::string& remote, const std::string& local) {
        MacGetFile g;
        g.SetRemotePath(remote.c_str());
        g.SetLocalPath((dir_ / local).c_str());
        return Finish(g.Request(client_, kTimeout));
    }

  private:
    HXCOMM_RESULT Finish(HXCOMM_RESULT r) {
        return r == HXCOMM_WOULDBLOCK ? client_.GetResult() : r;
    }
    CommClient client_;
    std::filesystem::path dir_;
    bool ok_ = false;
};

}  // namespace bench
