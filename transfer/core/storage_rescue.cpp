/*
 * Copies a file that missed its target into a folder named after the current time stamp. The steps
 * run in order: stamp, folder, source, new file, copy; the first failure is logged and ends the
 * rescue with false. The source is left alone throughout, since the store removes it after a true
 * result. The clock behind the stamp is shared by the whole process and guarded by its own mutex.
 */
#include "transfer/core/storage_rescue.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <ctime>
#include <mutex>

#include "platform/sys_error.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/data_folder.h"
#include "transfer/core/storage_file.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

struct ClockSlot {
    std::mutex mutex;
    RescueClock clock;
};

ClockSlot& Clock() {
    static ClockSlot slot;
    return slot;
}

RescueStamp Now() {
    ClockSlot& slot = Clock();
    std::lock_guard lock(slot.mutex);
    // The clock runs while the mutex is held, so a replacement must not call SetRescueClock
    // itself: the mutex is not recursive.
    return slot.clock ? slot.clock() : SystemRescueStamp();
}

QString Decode(const std::string& local) {
    return QFile::decodeName(local.c_str());
}

}  // namespace

RescueStamp SystemRescueStamp() {
    RescueStamp s;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm counts years from 1900 and months from 0. When the conversion fails, the stamp keeps its
    // defaults.
    if (localtime_r(&now, &local)) {
        s.year = local.tm_year + 1900;
        s.month = local.tm_mon + 1;
        s.day = local.tm_mday;
        s.hour = local.tm_hour;
        s.minute = local.tm_min;
        s.second = local.tm_sec;
    }
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    // The cast keeps the low 32 bits, so the count starts again at 0 after 4294967296 ms, about
    // 49.7 days.
    s.ticks = static_cast<std::uint32_t>(ms);
    return s;
}

void SetRescueClock(RescueClock clock) {
    ClockSlot& slot = Clock();
    std::lock_guard lock(slot.mutex);
    slot.clock = std::move(clock);
}

QString RescueFolderName(const RescueStamp& s) {
    // A default stamp with ticks 42 gives "19700101000000_0000000042/". The fixed widths keep the
    // fields apart without further separators.
    return QString::asprintf("%04d%02d%02d%02d%02d%02d_%010u/", s.year, s.month, s.day, s.hour,
                             s.minute, s.second, static_cast<unsigned>(s.ticks));
}

bool RescueCopy(const QString& source, const QString& name, NoticeSink* owner) {
    const QString folder = ProgramFolder() + RescueFolderName(Now());
    int error = 0;
    if (!CreateFolderPath(folder, &error)) {
        LogWrite(kLogSimple, 0, TextF(9090, {folder, QString::number(error)}));
        return false;
    }
    UniqueFd in(::open(LocalPath(source).c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        LogWrite(kLogSimple, 0, TextF(9089, {source, QString::number(plat::FromErrno(errno))}));
        return false;
    }
    const std::string local_folder = LocalFolder(folder);
    // Reducing the name to one safe component keeps the copy directly inside the new folder.
    CreatedFile out =
        CreateFreshFile(local_folder, SafeComponent(NameOf(LocalPath(name))), /*try_plain=*/true);
    if (!out.fd.valid()) {
        const QString path = Decode(out.path.empty() ? local_folder : out.path);
        LogWrite(kLogSimple, 0, TextF(9089, {path, QString::number(out.error)}));
        return false;
    }
    int copy_error = CopyStream(in.get(), out.fd.get());
    // Some file systems report a failed write as late as close, so the copy counts as complete
    // after that succeeds.
    if (copy_error == 0) copy_error = out.fd.Close();
    if (copy_error != 0) {
        // Closes the file if it is still open; the partial copy is then removed so that it cannot
        // pass for a rescued file.
        out.fd.Reset();
        ::unlink(out.path.c_str());
        LogWrite(kLogSimple, 0, TextF(9111, {Decode(out.path), QString::number(copy_error)}));
        return false;
    }
    const QString text = TextF(9112, {folder});
    LogWrite(kLogSimple, 0, text);
    if (owner) owner->PostNotice(text);
    return true;
}

}  // namespace hxr::transfer
