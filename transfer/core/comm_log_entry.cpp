/*
 * Turns a log line into its three forms and back: the entry for the views, the bytes for the file,
 * and the echo text. MakeLogEntry fixes date, time and id as strings once, so the two formatters
 * join the same values with tabs. ParseLogLine goes the other way by byte position and relies on
 * the widths those strings have. No state is kept between calls.
 */
#include "transfer/core/comm_log_entry.h"

#include <string>

#include "platform/codepage.h"

namespace hxr::transfer {
namespace {

QString Strftime(const char* format, const std::tm& local) {
    char buffer[32];
    // strftime returns 0 when the result does not fit the buffer; the length then makes an empty
    // string.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(n));
}

// Field bytes of a line in its decided encoding.
class LineDecoder {
  public:
    // The line is tested once as a whole, so all its fields are decoded the same way.
    explicit LineDecoder(const QByteArray& line) : utf8_(line.isValidUtf8()) {}
    QString operator()(const QByteArray& bytes) const {
        if (utf8_) return QString::fromUtf8(bytes);
        const auto utf8 = plat::cp::Convert(plat::cp::WireCp(), "UTF-8",
                                            std::string_view(bytes.constData(), bytes.size()));
        // Latin-1 gives every byte a character, so a failed conversion still yields text.
        if (!utf8) return QString::fromLatin1(bytes);
        return QString::fromUtf8(utf8->text.data(), static_cast<qsizetype>(utf8->text.size()));
    }

  private:
    bool utf8_;
};

}  // namespace

QString FormatLogId(int id) {
    // The second modulo brings negative ids into range: -1 becomes 99999, and 123456 becomes
    // 23456.
    const int cut = ((id % 100000) + 100000) % 100000;
    return QStringLiteral("%1").arg(cut, 5, 10, QLatin1Char('0'));
}

CommLogEntry MakeLogEntry(char level, const std::tm& local, int id, const QString& text) {
    return {level, Strftime("%Y/%m/%d", local), Strftime("%H:%M:%S", local), FormatLogId(id), text};
}

QByteArray FormatLogLine(const CommLogEntry& entry, int code) {
    QString text = entry.text;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    QByteArray line;
    line.reserve(40 + text.size() * 3);
    line += entry.level;
    line += '\t';
    line += entry.date.toLatin1();
    line += '\t';
    line += entry.time.toLatin1();
    line += '\t';
    line += entry.id.toLatin1();
    line += '\t';
    line += text.toUtf8();
    if (code != 0) line += '(' + QByteArray::number(code) + ')';
    line += "\r\n";
    return line;
}

CommLogEntry ParseLogLine(const QByteArray& line) {
    // The fixed fields before the text, each ended by a tab.
    struct Field {
        // Byte offsets that follow from the widths: 1, 10, 8 and 5, each plus one tab, which puts
        // the text at 28.
        qsizetype start;
        qsizetype size;
        QString CommLogEntry::*value;  // nullptr: the level letter
    };
    static constexpr Field kFields[] = {{0, 1, nullptr},
                                        {2, 10, &CommLogEntry::date},
                                        {13, 8, &CommLogEntry::time},
                                        {22, 5, &CommLogEntry::id}};
    const LineDecoder decode(line);
    CommLogEntry entry;
    qsizetype text_from = 0;
    for (const Field& field : kFields) {
        if (line.size() <= field.start) break;
        // "hello" has no tab at position 1, so the loop stops with text_from at 0 and the whole
        // line is text.
        const qsizetype end = field.start + field.size;
        // No tab where one belongs: this field and the rest of the line are text.
        if (line.size() > end && line[end] != '\t') break;
        if (field.value == nullptr) {
            entry.level = line[0];
        } else {
            entry.*field.value = decode(line.mid(field.start, field.size));
        }
        text_from = end + 1;
    }
    // A line that ends right after the id has 27 bytes while text_from is 28, hence the test.
    if (text_from < line.size()) entry.text = decode(line.mid(text_from));
    return entry;
}

QString FormatEchoLine(const CommLogEntry& entry) {
    return QString(QLatin1Char(entry.level)) + u'\t' + entry.date + u'\t' + entry.time + u'\t' +
           entry.id + u'\t' + entry.text + QStringLiteral("\r\n");
}

}  // namespace hxr::transfer
