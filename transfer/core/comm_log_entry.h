// One line of the communication log as the views receive it, the exact bytes of a line in the
// file, and the echo text the main view hands to the log-echo sockets.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <ctime>

namespace hxr::transfer {

struct CommLogEntry {
    char level = 0;  // 'S' or 'D'
    QString date;    // "%Y/%m/%d", local
    QString time;    // "%H:%M:%S", local
    QString id;      // "%05d"
    QString text;    // without the "(code)" the file line may add

    friend bool operator==(const CommLogEntry&, const CommLogEntry&) = default;
};

// The id as it stands in a line: modulo 100000 (thread ids are cut the same way), five digits.
QString FormatLogId(int id);

// The entry of a line written at `local` (date and time as the line has them).
CommLogEntry MakeLogEntry(char level, const std::tm& local, int id, const QString& text);

// The bytes of one file line: level, tab, date, tab, time, tab, id, tab, text (UTF-8), "(code)"
// when the code is not 0, CR LF. Line breaks inside the text become blanks, so one call is
// always one line.
QByteArray FormatLogLine(const CommLogEntry& entry, int code);

// One file line (without its line end) back as an entry, by byte position: level 0, date 2-11,
// time 13-20, id 22-26, text from 28 (with any "(code)"). A line is read as far as it has this
// form: a line that ends early leaves the later fields empty, and where a field is not followed
// by its tab that field and the rest of the line become the text (a line without tabs is all
// text, with no level). The line is decoded as UTF-8 when it is valid UTF-8, else in the wire
// code page (logs written by older installations).
CommLogEntry ParseLogLine(const QByteArray& line);

// "%c\t%s\t%s\t%s\t%s\r\n" of level, date, time, id and text: the line the main view echoes.
QString FormatEchoLine(const CommLogEntry& entry);

}  // namespace hxr::transfer

Q_DECLARE_METATYPE(hxr::transfer::CommLogEntry)
