#include "transfer/remote/remote_sockets.h"

#include <QPointer>

#include "transfer/core/texts.h"
#include "transfer/remote/peer_allow_list.h"
#include "transfer/remote/socket_controller.h"

namespace hxr::transfer::remote {

CServerSocket::CServerSocket(CSocketController& controller, int kind, int index, int port)
    : controller_(controller), kind_(kind), index_(index), port_(port) {}

void CServerSocket::incomingConnection(qintptr descriptor) {
    controller_.Accept(*this, descriptor);
}

CClientSocket::CClientSocket(CSocketController& controller, int kind, int index)
    : controller_(controller), kind_(kind), index_(index) {}

void CClientSocket::TakeEndpoints() {
    peer_ = PlainAddress(peerAddress());
    local_ = PlainAddress(localAddress());
    peer_port_ = peerPort();
    local_port_ = localPort();
    peer_text_ = TextF(9078, {peer_.toString(), QString::number(peer_port_)});
    local_text_ = TextF(9078, {local_.toString(), QString::number(local_port_)});
}

void CClientSocket::Watch() {
    connect(this, &QTcpSocket::readyRead, this, [this] { OnReceive(); });
    connect(this, &QTcpSocket::disconnected, this, [this] { OnClose(); });
}

void CClientSocket::Unwatch() {
    disconnect(this, nullptr, this, nullptr);
}

void CClientSocket::OnReceive() {
    (void)readAll();
}

void CClientSocket::OnClose() {
    controller_.CloseClient(*this);
}

bool CEchoLogSocket::Queue(const QByteArray& line) {
    if (bytesToWrite() + line.size() > CSocketController::kEchoBacklog) return false;
    write(line);
    return true;
}

void CEchoLogSocket::OnReceive() {
    (void)readAll();  // echo clients have nothing to say
}

void CEchoLogSocket::OnClose() {
    controller_.CloseClient(*this);
}

void CRemoteCtrlSocket::OnReceive() {
    const QByteArray data = readAll();
    const QPointer<CRemoteCtrlSocket> alive(this);
    for (const Request request : parser_.Feed(std::string_view(data.constData(), data.size()))) {
        controller_.Handle(*this, request);
        // Handling may run the event loop (a question before the run), where the peer can go.
        if (!alive || state() != QAbstractSocket::ConnectedState) break;
    }
}

void CRemoteCtrlSocket::OnClose() {
    controller_.CloseClient(*this);
}

}  // namespace hxr::transfer::remote
