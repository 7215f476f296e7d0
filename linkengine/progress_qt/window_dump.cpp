#include "linkengine/progress_qt/window_dump.h"

#include <QSaveFile>
#include <cstdlib>

namespace hxrqt {

void DumpWindow(const QString& text) {
    const char* path = std::getenv("HXR_PROGRESS_WINDOW_DUMP");
    if (!path || !*path) return;
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.toUtf8());
    file.commit();
}

}  // namespace hxrqt
