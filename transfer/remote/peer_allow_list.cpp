#include "transfer/remote/peer_allow_list.h"

#include <QRegularExpression>
#include <algorithm>

namespace hxr::transfer::remote {

QHostAddress PlainAddress(const QHostAddress& address) {
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    if (v4 && address.protocol() == QAbstractSocket::IPv6Protocol) return QHostAddress(ip4);
    return address;
}

PeerAllowList PeerAllowList::Parse(const QString& text, QStringList* ignored) {
    PeerAllowList list;
    static const QRegularExpression kSeparators(QStringLiteral("[,\\s]+"));
    const QStringList entries = text.split(kSeparators, Qt::SkipEmptyParts);
    if (entries.isEmpty()) return list;
    list.any_ = false;
    for (const QString& entry : entries) {
        QPair<QHostAddress, int> net;
        if (entry.contains(QLatin1Char('/'))) {
            net = QHostAddress::parseSubnet(entry);
        } else {
            const QHostAddress one(entry);
            if (!one.isNull()) {
                net = {one, one.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128};
            }
        }
        if (net.first.isNull() || net.second < 0) {
            if (ignored) ignored->append(entry);
            continue;
        }
        const QHostAddress plain = PlainAddress(net.first);
        if (plain.protocol() != net.first.protocol()) net.second = std::max(0, net.second - 96);
        list.nets_.append({plain, net.second});
    }
    return list;
}

bool PeerAllowList::Allows(const QHostAddress& peer) const {
    if (any_) return true;
    const QHostAddress plain = PlainAddress(peer);
    for (const auto& net : nets_) {
        if (plain.isInSubnet(net)) return true;
    }
    return false;
}

}  // namespace hxr::transfer::remote
