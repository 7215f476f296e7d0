/*
 * Checks a modal folder dialog: where it opens for a given path, and what it answers on OK and on
 * Cancel. The call blocks until the dialog closes, so a WhenModal action is armed beforehand to
 * look at the dialog and end it, and the answer is checked afterwards.
 */
#include "transfer/screens/elements/folder_browser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include "transfer/core/texts.h"
#include "transfer_screens_elements/element_test_support.h"

namespace hxr::transfer {
namespace {

using test::WhenModal;

// Repeated separators go as well, so "/data/recv//" gives "/data/recv". The root keeps its only
// one, as nothing would be left without it, and an empty path stays empty.
TEST(FolderBrowserTest, OpensWithoutTheTrailingSeparatorExceptAtTheRoot) {
    struct Row {
        const char* current;
        const char* start;
    } rows[] = {{"/data/recv/", "/data/recv"},
                {"/data/recv", "/data/recv"},
                {"/data/recv//", "/data/recv"},
                {"/", "/"},
                {"", ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(FolderBrowserStart(QString::fromUtf8(r.current)), QString::fromUtf8(r.start))
            << r.current;
    }
}

struct BrowserFixture : ::testing::Test {
    BrowserFixture() {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("inbox/sub")));
    }
    QString Inbox() const { return QDir(dir.path()).filePath(QStringLiteral("inbox")); }
    QTemporaryDir dir;
};

TEST_F(BrowserFixture, OkAnswersOneWithTheChosenFolder) {
    const QString chosen = QDir(Inbox()).filePath(QStringLiteral("sub"));
    QString title;
    QString opened_on;
    bool dirs_only = false;
    WhenModal act([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        opened_on = dialog->directory().absolutePath();
        dirs_only = dialog->testOption(QFileDialog::ShowDirsOnly) &&
                    dialog->fileMode() == QFileDialog::Directory;
        dialog->setDirectory(chosen);
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The added separator must not show in the folder the dialog opens on.
    const FolderChoice choice = BrowseForFolder(nullptr, Inbox() + QStringLiteral("/"));
    EXPECT_TRUE(act.Acted());
    EXPECT_EQ(title, Text(61268));
    EXPECT_EQ(title, QString::fromUtf8("フォルダを選択してください"));
    EXPECT_EQ(opened_on, Inbox());
    EXPECT_TRUE(dirs_only);
    EXPECT_EQ(choice.result, kFolderChosen);
    EXPECT_EQ(choice.path, chosen);
}

TEST_F(BrowserFixture, CancelAnswersTwoAndNoPath) {
    // Rejecting ends the blocking call below, which would otherwise wait for a user.
    WhenModal act([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    const FolderChoice choice = BrowseForFolder(nullptr, Inbox());
    EXPECT_TRUE(act.Acted());
    EXPECT_EQ(choice.result, kFolderCancelled);
    EXPECT_TRUE(choice.path.isEmpty());
}

}  // namespace
}  // namespace hxr::transfer
