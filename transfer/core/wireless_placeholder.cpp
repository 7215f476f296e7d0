#include "transfer/core/wireless_placeholder.h"

#include <unistd.h>

#include <QStringList>
#include <mutex>

namespace hxr::transfer {

namespace {

constexpr int kFirstOctet = 240;

// A decimal octet 0...255 without sign or padding, or -1.
int Octet(const QString& text) {
    if (text.isEmpty() || text.size() > 3) return -1;
    int v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    if (text.size() > 1 && text[0] == QLatin1Char('0')) return -1;
    return v <= 255 ? v : -1;
}

}  // namespace

QString NextWirelessPlaceholder(int pid, int& third, int& fourth) {
    // The fourth octet runs 1...254; starting (0) or wrapping moves the third on (0...254).
    const bool advance = fourth <= 0 || fourth >= 254;
    fourth = advance ? 1 : fourth + 1;
    if (advance) third = (third < 0 || third >= 254) ? 0 : third + 1;
    return QStringLiteral("%1.%2.%3.%4").arg(kFirstOctet).arg(pid % 255).arg(third).arg(fourth);
}

QString NextWirelessPlaceholder() {
    static std::mutex lock;
    static int third = 0;
    static int fourth = 0;
    std::lock_guard guard(lock);
    return NextWirelessPlaceholder(static_cast<int>(::getpid()), third, fourth);
}

bool IsWirelessPlaceholder(const QString& address) {
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    const int a = Octet(parts[0]);
    const int b = Octet(parts[1]);
    const int c = Octet(parts[2]);
    const int d = Octet(parts[3]);
    return a == kFirstOctet && b >= 0 && b != 255 && c >= 0 && c != 255 && d >= 1 && d <= 254;
}

}  // namespace hxr::transfer
