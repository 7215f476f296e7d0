// The peers the sockets serve: addresses and networks ("addr" or "addr/prefix", IPv4 or IPv6)
// separated by commas or blanks. No entry at all serves every peer; entries given but none
// valid serve none.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hxr::transfer::remote {

// An IPv4-mapped IPv6 address as the IPv4 address it carries; any other as it stands.
QHostAddress PlainAddress(const QHostAddress& address);

class PeerAllowList {
  public:
    PeerAllowList() = default;
    // `ignored` receives the entries that are not addresses or networks.
    static PeerAllowList Parse(const QString& text, QStringList* ignored = nullptr);

    bool Allows(const QHostAddress& peer) const;

  private:
    bool any_ = true;
    QList<QPair<QHostAddress, int>> nets_;
};

}  // namespace hxr::transfer::remote
