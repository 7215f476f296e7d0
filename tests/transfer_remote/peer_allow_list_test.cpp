// Which peers an allow list lets in.
#include "transfer/remote/peer_allow_list.h"

#include <gtest/gtest.h>

namespace {

using hxr::transfer::remote::PeerAllowList;

struct Case {
    const char* list;
    const char* peer;
    bool allowed;
};

const Case kCases[] = {
    {"", "203.0.113.9", true},
    {"  ", "::1", true},
    {"127.0.0.2", "127.0.0.2", true},
    {"127.0.0.2", "127.0.0.1", false},
    {"10.0.0.0/8, 127.0.0.2", "10.200.1.1", true},
    {"10.0.0.0/8 192.168.1.0/24", "192.168.2.1", false},
    {"127.0.0.1", "::ffff:127.0.0.1", true},  // a mapped peer matches IPv4 entries
    {"::ffff:127.0.0.0/104", "127.9.9.9", true},
    {"2001:db8::/32", "2001:db8:1::5", true},
    {"::1", "127.0.0.1", false},
    {"bogus", "127.0.0.1", false},  // entries given, none valid: nobody
    {"bogus,127.0.0.1", "127.0.0.1", true},
    {"127.0.0.0/33", "127.0.0.1", false},
};

TEST(PeerAllowList, Table) {
    for (const Case& c : kCases) {
        const PeerAllowList list = PeerAllowList::Parse(QString::fromLatin1(c.list));
        EXPECT_EQ(list.Allows(QHostAddress(QString::fromLatin1(c.peer))), c.allowed)
            << c.list << " / " << c.peer;
    }
}

TEST(PeerAllowList, InvalidEntriesAreNamed) {
    QStringList ignored;
    PeerAllowList::Parse(QStringLiteral("127.0.0.1, nope ,1.2.3.4/40;x"), &ignored);
    // Blanks around an entry are trimmed, and a semicolon does not separate: the last entry is
    // reported whole.
    EXPECT_EQ(ignored, (QStringList{QStringLiteral("nope"), QStringLiteral("1.2.3.4/40;x")}));
}

}  // namespace
