// Names the worker makes: temp receive folders and the text fields of the library's records.
#include <unistd.h>

#include <QByteArray>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "transfer/core/destination_list.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

// Fills a fixed-size field so that it is zero-terminated and zero to its end. At most size - 1
// bytes of UTF-8 are kept; a field of size 0 is left untouched.
void CopyText(char* field, size_t size, const QString& text) {
    if (size == 0) return;
    const QByteArray bytes = text.toUtf8();
    // With size 3 and the text "aé" (61 C3 A9), n starts at 2; byte 2 is A9, a continuation byte,
    // so n drops to 1 and the field becomes 61 00 00.
    size_t n = std::min<size_t>(static_cast<size_t>(bytes.size()), size - 1);
    // Never end inside a multi-byte character.
    while (n > 0 && n < static_cast<size_t>(bytes.size()) &&
           (static_cast<unsigned char>(bytes[static_cast<qsizetype>(n)]) & 0xC0) == 0x80) {
        --n;
    }
    std::memcpy(field, bytes.constData(), n);
    std::memset(field + n, 0, size - n);
}

// Texts without "%1" go to TextF. The others are filled here: arguments after the second are
// ignored, and the two-argument call replaces both places in one pass, so a "%2" inside args[0]
// stays as it is.
QString WorkerText(int number, const QStringList& args) {
    const QString text = Text(number);
    if (!text.contains(QLatin1String("%1"))) return TextF(number, args);
    switch (args.size()) {
        case 0:
            return text;
        case 1:
            return text.arg(args[0]);
        default:
            return text.arg(args[0], args[1]);
    }
}

bool IsNamedWirelessDestination(const TransDestination& destination) {
    const int type = destination.ht.cradle_type;
    return (type == kCradleWireless || type == kCradleWirelessPassive) &&
           !IsDottedIpv4(destination.name);
}

// Only builds the name, without creating the folder. An empty base gives a relative name, and the
// result ends in "/" in every case.
QString NextTempReceiveFolder(const QString& base, long thread_id) {
    static std::mutex lock;
    static unsigned counter = 0;
    std::lock_guard guard(lock);
    // Held across the sleep so that no two names share tick count and counter.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto ticks =
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
    ++counter;
    QString folder = base;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // Unpadded hex fields, filled from left to right, so inserted digits never follow a
    // placeholder still to be filled. Process id 4096 begins the name with "get1000".
    return folder + QStringLiteral("get%1%2%3%4/")
                        .arg(static_cast<unsigned>(::getpid()), 0, 16)
                        .arg(static_cast<unsigned long>(thread_id), 0, 16)
                        .arg(ticks, 0, 16)
                        .arg(counter, 0, 16);
}

}  // namespace hxr::transfer
