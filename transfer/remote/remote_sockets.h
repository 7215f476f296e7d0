// The sockets of the controller: listeners and the two kinds of accepted clients. Each one only
// turns Qt's notifications into the controller's operations; the controller decides.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include "transfer/remote/remote_request_parser.h"

namespace hxr::transfer::remote {

class CSocketController;

enum SocketKind : int {
    kKindEchoLog = 0,
    kKindRemoteCtrl = 1,
};

// A listening socket of one kind; for remote control it serves one automatic setting.
class CServerSocket : public QTcpServer {
    Q_OBJECT
  public:
    CServerSocket(CSocketController& controller, int kind, int index, int port);
    int Kind() const { return kind_; }
    int Index() const { return index_; }
    int Port() const { return port_; }

  protected:
    // Accept notification: a connection is waiting on `descriptor`.
    void incomingConnection(qintptr descriptor) override;

  private:
    CSocketController& controller_;
    int kind_;
    int index_;
    int port_;
};

// An accepted connection: its kind and setting index copied from its listener, and both
// endpoints as "address:port".
class CClientSocket : public QTcpSocket {
    Q_OBJECT
  public:
    CClientSocket(CSocketController& controller, int kind, int index);
    int Kind() const { return kind_; }
    int Index() const { return index_; }
    // Reads the endpoints once the descriptor is set.
    void TakeEndpoints();
    const QString& PeerText() const { return peer_text_; }
    const QString& LocalText() const { return local_text_; }
    // The peer's address, IPv4-mapped IPv6 given as IPv4.
    const QHostAddress& Peer() const { return peer_; }
    const QHostAddress& Local() const { return local_; }
    int PeerPortNumber() const { return peer_port_; }
    int LocalPortNumber() const { return local_port_; }

    // Starts delivering the receive and close notifications.
    void Watch();
    // Stops them (before the controller closes the socket itself).
    void Unwatch();

  protected:
    virtual void OnReceive();
    virtual void OnClose();
    CSocketController& controller_;

  private:
    int kind_;
    int index_;
    QHostAddress peer_;
    QHostAddress local_;
    int peer_port_ = 0;
    int local_port_ = 0;
    QString peer_text_;
    QString local_text_;
};

// A log-echo client: lines go out through the socket's own queue, in order and whole; what it
// sends is read and dropped.
class CEchoLogSocket : public CClientSocket {
    Q_OBJECT
  public:
    using CClientSocket::CClientSocket;
    // Queues `line`; false when the unsent bytes would pass the bound.
    bool Queue(const QByteArray& line);
    // Closed for its backlog: lines already queued still go out, nothing more is queued.
    bool Closing() const { return closing_; }
    void SetClosing() { closing_ = true; }

  protected:
    void OnReceive() override;
    void OnClose() override;

  private:
    bool closing_ = false;
};

// A remote-control client: its bytes go through the request parser.
class CRemoteCtrlSocket : public CClientSocket {
    Q_OBJECT
  public:
    using CClientSocket::CClientSocket;

  protected:
    void OnReceive() override;
    void OnClose() override;

  private:
    RequestParser parser_;
};

}  // namespace hxr::transfer::remote
