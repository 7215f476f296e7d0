/*
 * Appends log lines to a file descriptor and queues a copy of each for up to two views. LogWrite
 * finds the installed writer under the global lock, then Write formats, writes and posts under the
 * writer's own mutex; Deliver runs later on the thread of relay_. The global lock is taken before
 * mutex_, an order new code must keep. A line sent through LogWrite reaches the file when the
 * writer is both installed and open.
 */
#include "transfer/core/comm_log_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMetaObject>
#include <QObject>
#include <cerrno>
#include <shared_mutex>

#include "transfer/core/file_rights.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

// The writer behind LogWrite. Shared for the writes, exclusive while one is installed or leaves.
std::shared_mutex g_installed_mutex;
CommLogWriter* g_installed = nullptr;

void WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // write may take fewer bytes than it was given, so the loop goes on with the rest; an error
    // other than EINTR gives up on what is left.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= n;
    }
}

}  // namespace

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

// An empty clock would throw when called, so LocalNow replaces it. relay_ belongs to the
// constructing thread, which thereby becomes the thread of delivery.
CommLogWriter::CommLogWriter(CommLogClock clock)
    : clock_(clock ? std::move(clock) : CommLogClock(LocalNow)),
      relay_(std::make_unique<QObject>()) {}

CommLogWriter::~CommLogWriter() {
    {
        // The exclusive lock waits for LogWrite calls still running, and later ones find no
        // writer. After that relay_ goes, and with it the queued calls that hold `this`; the
        // descriptor is closed last.
        std::unique_lock lock(g_installed_mutex);
        if (g_installed == this) g_installed = nullptr;
    }
    relay_.reset();
    if (fd_ >= 0) ::close(fd_);
}

bool CommLogWriter::Install() {
    std::unique_lock lock(g_installed_mutex);
    if (g_installed && g_installed != this) return false;
    g_installed = this;
    return true;
}

bool CommLogWriter::Open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0664);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            (void)GrantSharedAccess(fd, QFileInfo(path).absolutePath());
        }
    }
    // The new file is opened before the lock is taken, so writers wait just for the swap. After a
    // failed open fd_ is -1: the earlier file is closed all the same and the writer is disabled.
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    path_ = fd_ >= 0 ? path : QString();
    return fd_ >= 0;
}

bool CommLogWriter::IsEnabled() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

void CommLogWriter::Write(char level, int id, const QString& text, int code) {
    // Held from the clock to the posting, so the order of lines in the file is also the order in
    // which views get them.
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return;
    const CommLogEntry entry = MakeLogEntry(level, clock_(), id, text);
    WriteAll(fd_, FormatLogLine(entry, code));
    PostLocked(log_view_, entry);
    PostLocked(main_view_, entry);
}

void CommLogWriter::WriteText(char level, int number) {
    Write(level, 0, Text(number), 0);
}

void CommLogWriter::SetLogView(CommLogSink* view) {
    Register(log_view_, view);
}

void CommLogWriter::SetMainView(CommLogSink* view) {
    Register(main_view_, view);
}

// path_ is empty while no file is open; the result is then false and `entries` stays as it was.
bool CommLogWriter::ReloadLogView(CommLogSink* view, QList<CommLogEntry>& entries) {
    std::lock_guard lock(mutex_);
    // No line can be written between the read and the registration: Write takes the same lock.
    const bool read = !path_.isEmpty() && ReadTail(path_, entries);
    RegisterLocked(log_view_, view);
    return read;
}

void CommLogWriter::Register(View& view, CommLogSink* sink) {
    std::lock_guard lock(mutex_);
    RegisterLocked(view, sink);
}

void CommLogWriter::RegisterLocked(View& view, CommLogSink* sink) {
    view.sink = sink;
    // Kept beside the pointer because PostLocked runs on any thread and must not touch the
    // QPointer. A sink deleted without unregistering leaves this true, and Deliver then finds a
    // null pointer.
    view.registered = sink != nullptr;
    ++view.generation;  // what was posted to the previous view is dropped at delivery
}

void CommLogWriter::PostLocked(View& view, const CommLogEntry& entry) {
    if (!view.registered) return;
    // The call must be queued: run directly on this thread, Deliver would lock mutex_, which the
    // caller already holds. The entry and the generation are copied into the call.
    QMetaObject::invokeMethod(
        relay_.get(),
        [this, target = &view, generation = view.generation, entry] {
            Deliver(*target, generation, entry);
        },
        Qt::QueuedConnection);
}

void CommLogWriter::Deliver(View& view, std::uint64_t generation, const CommLogEntry& entry) {
    CommLogSink* sink = nullptr;
    {
        // An entry posted under generation 3 is dropped once a registration has made it 4. The
        // lock ends before OnLogEntry, so a sink may itself write to the log.
        std::lock_guard lock(mutex_);
        if (view.generation == generation) sink = view.sink.data();
    }
    // The views live on this thread, so the sink cannot go away before the call.
    if (sink) sink->OnLogEntry(entry);
}

bool CommLogWriter::ReadTail(const QString& path, QList<CommLogEntry>& entries) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    return ReadTail(file, entries);
}

bool CommLogWriter::ReadTail(QIODevice& device, QList<CommLogEntry>& entries) {
    if (!device.isReadable() || device.isSequential()) return false;
    const qint64 size = device.size();
    // A file of 100000 bytes is read from 70000; one of exactly 30000 is read whole, first line
    // included.
    const bool cut = size > kTailBytes;
    if (!device.seek(cut ? size - kTailBytes : 0)) return false;
    // At most the tail, even when the file grows meanwhile (another process writes it).
    const QByteArray tail = device.read(size - device.pos());
    qsizetype start = 0;
    if (cut) {
        const qsizetype first_end = tail.indexOf('\n');
        // No line end in the whole tail means one line longer than the tail: nothing is added, yet
        // the read counts as done.
        if (first_end < 0) return true;
        start = first_end + 1;
    }
    while (start < tail.size()) {
        qsizetype end = tail.indexOf('\n', start);
        // A last line without its line end is still taken.
        if (end < 0) end = tail.size();
        QByteArray line = tail.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        entries.append(ParseLogLine(line));
        start = end + 1;
    }
    return true;
}

void LogWrite(char level, int id, const QString& text, int code) {
    // Held during the whole write, so the writer cannot be destroyed under it; shared, so threads
    // do not exclude each other here.
    std::shared_lock lock(g_installed_mutex);
    if (g_installed) g_installed->Write(level, id, text, code);
}

}  // namespace hxr::transfer
