#include "transfer/remote/socket_controller.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QHostInfo>
#include <algorithm>
#include <cerrno>

#include "platform/codepage.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/texts.h"
#include "transfer/remote/listen_socket.h"

namespace hxr::transfer::remote {

namespace {

constexpr int kBacklog = 5;
constexpr char kMaxUsers[] = "Disconnected by Host Becasue Max Users";

QString Pointer(const void* p) {
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(p), 0, 16);
}

// Texts with "%p": the address of the socket they tell about.
void LogPointer(int id, const void* p, const QStringList& more = {}) {
    LogWrite(kLogDetail, id, TextF(id, more).replace(QStringLiteral("%p"), Pointer(p)));
}

void LogEndpoints(char level, int id, const CClientSocket& client) {
    LogWrite(level, id, TextF(id, {client.PeerText(), client.LocalText()}));
}

}  // namespace

CSocketController::CSocketController(const CParamData& params, IRemoteView* view)
    : params_(params), view_(view) {
    QStringList ignored;
    allowed_ = PeerAllowList::Parse(params.system_param.remote_allow_list, &ignored);
    for (const QString& entry : ignored) LogWrite(kLogSimple, 63102, TextF(63102, {entry}));
    bind_address_ = params.system_param.remote_bind_address.trimmed();
}

CSocketController::~CSocketController() {
    for (const ClientPtr& client : clients_) {
        client->Unwatch();
        client->abort();
    }
    clients_.clear();
    listeners_.clear();
}

bool CSocketController::OpenListeners() {
    bool all = true;
    const CSystemParam& system = params_.system_param;
    if (system.echo_log == 1) all = OpenListener(system.echo_log_port, kKindEchoLog, 0) && all;
    for (int index = 0; index < 2; ++index) {
        const CAutoCommParam& setting = params_.auto_comm[index];
        if (setting.remote_start == 1) {
            all = OpenListener(setting.listen_port, kKindRemoteCtrl, index) && all;
        }
    }
    return all;
}

bool CSocketController::OpenListener(int port, int kind, int index) {
    const bool remote = kind == kKindRemoteCtrl;
    const auto failed = [&](int error) {
        if (remote) {
            LogWrite(kLogSimple, 7017, TextF(7017, {QString::number(port)}), error);
        } else {
            LogWrite(kLogDetail, 7018, TextF(7018, {QString::number(port)}), error);
        }
        return false;
    };
    if (port < 1 || port > 65535) return failed(EINVAL);  // 0 would be any free port
    if (const auto it = listeners_.find(port); it != listeners_.end()) {
        // Sharing works within a kind only: echo clients must never land on remote control.
        if (it->second->Kind() != kind) return failed(EADDRINUSE);
        const int id = remote ? 7019 : 7020;
        LogWrite(kLogDetail, id, TextF(id, {QString::number(port)}));
        return true;
    }
    auto server = std::make_unique<CServerSocket>(*this, kind, index, port);
    LogPointer(9063, server.get(), {QString::number(port)});
    plat::UniqueFd fd;
    if (const int error = OpenListenSocket(bind_address_, port, kBacklog, fd); error != 0) {
        return failed(error);
    }
    if (!server->setSocketDescriptor(fd.get())) return failed(EINVAL);
    (void)fd.Release();  // the server owns it now
    CServerSocket& opened = *server;
    listeners_.emplace(port, std::move(server));
    LogServerAddress(opened);
    if (remote) {
        LogWrite(kLogDetail, 9059,
                 TextF(9059, {QString::number(index + 1), QString::number(port)}));
    } else {
        LogWrite(kLogDetail, 9062, TextF(9062, {QString::number(port)}));
    }
    return true;
}

void CSocketController::LogServerAddress(CServerSocket& server) {
    if (!bind_address_.isEmpty()) {
        LogWrite(kLogDetail, 9077, TextF(9077, {bind_address_}));
        return;
    }
    // The window thread must not wait for a name service.
    QHostInfo::lookupHost(QHostInfo::localHostName(), &server, [](const QHostInfo& info) {
        const QList<QHostAddress> found = info.addresses();
        const QString first = found.isEmpty() ? QString() : found.first().toString();
        LogWrite(kLogDetail, 9077, TextF(9077, {first}));
    });
}

bool CSocketController::Serves(int kind, int index, int port) const {
    const auto it = listeners_.find(port);
    return it != listeners_.end() && it->second->Kind() == kind &&
           (kind == kKindEchoLog || it->second->Index() == index);
}

void CSocketController::CloseListeners(int kind, int index) {
    const auto matches = [&](int k, int i) {
        return k == kind && (kind == kKindEchoLog || i == index);
    };
    std::vector<CClientSocket*> clients;
    for (const ClientPtr& client : clients_) {
        if (matches(client->Kind(), client->Index())) clients.push_back(client.get());
    }
    for (CClientSocket* client : clients) CloseClient(*client);
    std::vector<int> ports;
    for (const auto& [port, server] : listeners_) {
        if (matches(server->Kind(), server->Index())) ports.push_back(port);
    }
    for (const int port : ports) CloseListener(port);
    if (kind != kKindRemoteCtrl || (index != 0 && index != 1)) return;
    // A port both settings listen on stays open for the one that did not change.
    const CAutoCommParam& other = params_.auto_comm[1 - index];
    if (other.remote_start == 1 &&
        std::find(ports.begin(), ports.end(), other.listen_port) != ports.end()) {
        OpenListener(other.listen_port, kKindRemoteCtrl, 1 - index);
    }
}

void CSocketController::CloseListener(int port) {
    const auto it = listeners_.find(port);
    if (it == listeners_.end()) return;
    CServerSocket* server = it->second.get();
    if (const qintptr fd = server->socketDescriptor(); fd >= 0) {
        ::shutdown(static_cast<int>(fd), SHUT_WR);
    }
    LogPointer(9080, server);
    server->close();
    std::unique_ptr<CServerSocket> gone = std::move(it->second);
    listeners_.erase(it);
    LogPointer(9064, gone.get());
}

void CSocketController::Accept(CServerSocket& listener, qintptr descriptor) {
    ClientPtr client;
    if (listener.Kind() == kKindEchoLog) {
        client = std::make_unique<CEchoLogSocket>(*this, kKindEchoLog, listener.Index());
    } else {
        client = std::make_unique<CRemoteCtrlSocket>(*this, kKindRemoteCtrl, listener.Index());
    }
    LogPointer(9060, client.get());
    if (!client->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));  // and the object goes with `client`
        LogPointer(9061, client.get());
        return;
    }
    client->TakeEndpoints();
    if (!allowed_.Allows(client->Peer())) {
        LogEndpoints(kLogSimple, 63100, *client);
        client->abort();
        LogPointer(9061, client.get());
        return;
    }
    client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    client->setReadBufferSize(kCloseDrain);
    CClientSocket& accepted = *client;
    clients_.push_back(std::move(client));
    if (--Slots(accepted.Kind()) < 0) {
        LogEndpoints(kLogDetail, 9073, accepted);
        accepted.write(kMaxUsers, sizeof kMaxUsers - 1);
        CloseClient(accepted);
        return;
    }
    LogEndpoints(kLogDetail, 9072, accepted);
    accepted.Watch();
}

void CSocketController::CloseClient(CClientSocket& client) {
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [&](const ClientPtr& c) { return c.get() == &client; });
    if (it == clients_.end()) return;
    client.Unwatch();
    client.flush();
    const int fd = static_cast<int>(client.socketDescriptor());
    if (fd >= 0) ::shutdown(fd, SHUT_WR);
    LogPointer(9079, &client);
    // Drop what the peer still sends, within a bound: a peer that never stops must not hold
    // this thread.
    (void)client.readAll();
    qint64 left = kCloseDrain;
    char piece[256];
    while (fd >= 0 && left > 0) {
        const ssize_t got = ::recv(fd, piece, sizeof piece, MSG_DONTWAIT);
        if (got <= 0) break;
        left -= got;
    }
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    client.abort();
    if (pending_ == &client) pending_ = nullptr;
    ++Slots(client.Kind());
    LogPointer(9061, &client);
    // Closing may come from the socket's own notification: it goes when that has returned.
    it->release()->deleteLater();
    clients_.erase(it);
}

void CSocketController::EchoLine(const QString& text) {
    const std::optional<plat::cp::Converted> wire =
        plat::cp::FromUtf16(plat::cp::WireCp(), text.toStdU16String());
    const QByteArray line = wire ? QByteArray::fromStdString(wire->text) : text.toUtf8();
    std::vector<CEchoLogSocket*> full;
    for (const ClientPtr& client : clients_) {
        if (client->Kind() != kKindEchoLog) continue;
        auto* echo = static_cast<CEchoLogSocket*>(client.get());
        if (!echo->Closing() && !echo->Queue(line)) full.push_back(echo);
    }
    for (CEchoLogSocket* echo : full) {
        // What is queued goes out whole; the socket closes after it and the slot comes back
        // with its close notification.
        echo->SetClosing();
        LogEndpoints(kLogDetail, 63101, *echo);
        echo->disconnectFromHost();
    }
}

}  // namespace hxr::transfer::remote
