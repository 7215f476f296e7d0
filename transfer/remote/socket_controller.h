// The remote-control and log-echo services: every listener and client socket of the
// application, on the thread that made the controller. Remote control lets a host ask for an
// automatic setting to run now and tells it when the run is over; log echo sends each new
// communication-log line to its clients.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "transfer/core/param_data.h"
#include "transfer/remote/peer_allow_list.h"
#include "transfer/remote/remote_request_parser.h"
#include "transfer/remote/remote_sockets.h"
#include "transfer/remote/remote_view.h"

namespace hxr::transfer::remote {

class CSocketController {
  public:
    // Free slots of each kind, shared by all listeners of that kind.
    static constexpr int kEchoSlots = 5;
    static constexpr int kRemoteSlots = 2;
    // Unsent echo bytes one client may hold.
    static constexpr qint64 kEchoBacklog = 1 << 20;
    // What is read and dropped of a closing client's input.
    static constexpr qint64 kCloseDrain = 64 * 1024;

    // `params` and `view` outlive the controller; `view` may be null (no view: never
    // available). The allowed peers and the bind address are read here.
    CSocketController(const CParamData& params, IRemoteView* view);
    virtual ~CSocketController();
    CSocketController(const CSocketController&) = delete;
    CSocketController& operator=(const CSocketController&) = delete;

    // The listeners the settings enable: log echo, then remote control of settings 1 and 2.
    // True when every one opened.
    bool OpenListeners();
    // One listener of `kind` on `port`, for setting `index` (remote control). A port this kind
    // already listens on counts as opened; one the other kind holds fails.
    bool OpenListener(int port, int kind, int index);
    // Whether a listener of `kind` serves setting `index` on `port` (echo: index ignored).
    bool Serves(int kind, int index, int port) const;
    // Closes the clients and listeners of `kind` and setting `index` (echo: index ignored).
    void CloseListeners(int kind, int index);
    // Sends one log line to every echo client, in the wire code page.
    void EchoLine(const QString& text);
    // The run of setting `index` is over and no worker is left: answers its pending request.
    void OnRunEnded(int index);

    bool HasPendingRequest() const { return pending_ != nullptr; }
    int FreeSlots(int kind) const { return kind == kKindEchoLog ? free_echo_ : free_remote_; }

  private:
    friend class CServerSocket;
    friend class CClientSocket;
    friend class CEchoLogSocket;
    friend class CRemoteCtrlSocket;

    using ClientPtr = std::unique_ptr<CClientSocket>;

    void Accept(CServerSocket& listener, qintptr descriptor);
    void CloseClient(CClientSocket& client);
    void CloseListener(int port);
    void Handle(CRemoteCtrlSocket& client, Request request);
    void StartRemoteRun(CRemoteCtrlSocket& client);
    void Answer(CClientSocket& client, const char* text);
    void AnswerPending(bool started);
    bool Available() const;
    void LogServerAddress(CServerSocket& server);
    int& Slots(int kind) { return kind == kKindEchoLog ? free_echo_ : free_remote_; }

    const CParamData& params_;
    IRemoteView* view_;
    PeerAllowList allowed_;
    QString bind_address_;
    std::map<int, std::unique_ptr<CServerSocket>> listeners_;  // by port
    std::vector<ClientPtr> clients_;
    int free_echo_ = kEchoSlots;
    int free_remote_ = kRemoteSlots;
    CRemoteCtrlSocket* pending_ = nullptr;  // the client whose run is in progress
    bool pending_started_ = true;
    bool starting_ = false;     // inside StartAutoRun
    bool ended_early_ = false;  // the run ended before StartAutoRun returned
};

}  // namespace hxr::transfer::remote
