// The view's remote-control object: the listeners of the remote-control and log-echo sockets.
// The view owns it through this interface; NullRemoteLink stands in where there is none.
#pragma once

#include <QString>

namespace hxr::transfer {

class IRemoteLink {
  public:
    virtual ~IRemoteLink() = default;
    // Opens the listeners the settings ask for (log echo, and each automatic setting with
    // RemoteStart 1).
    virtual void OpenListeners() = 0;
    // kind 0 log echo (index not compared), 1 remote control of setting `index`.
    virtual void CloseListeners(int kind, int index) = 0;
    // Opens the listener of that kind the settings ask for now (EchoLog/EchoLogPort, or
    // RemoteStart/ListenPort of setting `index`) unless one already serves it there.
    virtual void OpenListener(int kind, int index) = 0;
    // One log line for the echo clients.
    virtual void EchoLine(const QString& text) = 0;
    // A run of automatic setting `index` ended with no worker left.
    virtual void OnRunEnded(int index) = 0;
    // Closes every listener and client; nothing is served afterwards.
    virtual void Shutdown() = 0;
};

// Whether a listener is wanted, and on which port.
struct ListenerWish {
    bool on = false;
    int port = 0;
    friend bool operator==(const ListenerWish&, const ListenerWish&) = default;
};

// After the settings behind a listener were saved or reset: a changed wish closes the
// listeners of that kind and setting, then a wanted listener is opened unless one serves it.
inline void ApplyListenerRule(IRemoteLink& link, int kind, int index, ListenerWish before,
                              ListenerWish after) {
    if (before != after) link.CloseListeners(kind, index);
    if (after.on) link.OpenListener(kind, index);
}

class NullRemoteLink final : public IRemoteLink {
  public:
    void OpenListeners() override {}
    void CloseListeners(int, int) override {}
    void OpenListener(int, int) override {}
    void EchoLine(const QString&) override {}
    void OnRunEnded(int) override {}
    void Shutdown() override {}
};

}  // namespace hxr::transfer
