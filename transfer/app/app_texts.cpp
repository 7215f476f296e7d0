/*
 * Writes a text as UTF-8 with a closing line end and flushes at once, so nothing waits in the
 * buffer.
 */
#include "transfer/app/app_texts.h"

#include <QByteArray>

namespace hxr::transfer::app {

void PrintText(std::FILE* to, const QString& text, bool one_line) {
    QString out = text;
    if (one_line) {
        // Pairs go first, so that CR LF becomes one blank and not two.
        out.replace(QLatin1String("\r\n"), QLatin1String(" "));
        out.replace(u'\n', u' ');
        out.replace(u'\r', u' ');
    }
    const QByteArray bytes = out.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
    std::fflush(to);
}

}  // namespace hxr::transfer::app
