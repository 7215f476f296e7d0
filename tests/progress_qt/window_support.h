// What the progress window tests share: the plug-in loaded as an agent loads it (offscreen),
// work run on its GUI thread (which also waits for every update posted before), its window
// found by the dialog's number, and progress records.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "linkengine/session/language.h"
#include "linkengine/session/progress_dialog.h"

namespace windowtest {

// Leaks of libraries below Qt that no process showing a window can avoid.
inline constexpr const char* kLeakSuppressions = "leak:libfontconfig.so\n";

// Loads the plug-in once for the process, on the offscreen platform.
inline bool PluginLoaded() {
    static const bool loaded = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return LoadProgressWindowPlugin().state == PluginLoad::kLoaded;
    }();
    return loaded;
}

// Runs fn on the GUI thread and returns when it has run: every update posted before has then
// been applied.
inline void OnGui(const std::function<void()>& fn) {
    QMetaObject::invokeMethod(qApp, fn, Qt::BlockingQueuedConnection);
}

inline int DialogId() {
    return kProgressDialogId + hxr::LanguageOffset();
}

// The one progress window there is (GUI thread only); null when there is none.
inline QWidget* Window() {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QString::number(DialogId())) {
            EXPECT_EQ(found, nullptr) << "more than one progress window";
            found = w;
        }
    }
    return found;
}

inline QString ChildText(QWidget* window, int id) {
    auto* label = window->findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QStringLiteral("<no control %1>").arg(id);
}

inline QString Text(int base) {
    return QString::fromUtf8(hxr::LibraryTextFor(base));
}

inline HXCOMM_TransProgress Record(int32_t status, uint64_t done, uint64_t total,
                                   const char* name = "DATA.CSV") {
    HXCOMM_TransProgress p{};
    p.status = status;
    std::snprintf(p.filename, sizeof p.filename, "%s", name);
    p.trans_size = done;
    p.filesize = total;
    return p;
}

}  // namespace windowtest
