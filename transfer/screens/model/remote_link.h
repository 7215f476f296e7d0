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
    // One log line for the echo clients.
    virtual void EchoLine(const QString& text) = 0;
    // A run of automatic setting `index` ended with no worker left.
    virtual void OnRunEnded(int index) = 0;
    // Closes every listener and client; nothing is served afterwards.
    virtual void Shutdown() = 0;
};

class NullRemoteLink final : public IRemoteLink {
  public:
    void OpenListeners() override {}
    void CloseListeners(int, int) override {}
    void EchoLine(const QString&) override {}
    void OnRunEnded(int) override {}
    void Shutdown() override {}
};

}  // namespace hxr::transfer
