// Asks the user for a folder (title 61268), opened on the current folder.
#pragma once

#include <QString>

class QWidget;

namespace hxr::transfer {

struct FolderChoice {
    int result = 2;  // 1 chosen, 2 cancelled
    QString path;    // the chosen folder, without a trailing separator (except the root)
};

constexpr int kFolderChosen = 1;
constexpr int kFolderCancelled = 2;

// The folder the browser opens on: `current` without its trailing separator, except the root.
QString FolderBrowserStart(const QString& current);

FolderChoice BrowseForFolder(QWidget* owner, const QString& current);

}  // namespace hxr::transfer
