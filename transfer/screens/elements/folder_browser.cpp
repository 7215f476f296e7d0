#include "transfer/screens/elements/folder_browser.h"

#include <QDir>
#include <QFileDialog>

#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace {
constexpr int kTitleText = 61268;
}

QString FolderBrowserStart(const QString& current) {
    QString start = QDir::fromNativeSeparators(current);
    while (start.size() > 1 && start.endsWith(u'/')) start.chop(1);
    return start;
}

FolderChoice BrowseForFolder(QWidget* owner, const QString& current) {
    QFileDialog dialog(owner, Text(kTitleText), FolderBrowserStart(current));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {kFolderCancelled, {}};
    }
    return {kFolderChosen, FolderBrowserStart(dialog.selectedFiles().front())};
}

}  // namespace hxr::transfer
