// The manual screen's model in the real view, with real controller and workers, over the
// folder terminal (or the real library), message boxes and the send-to-folder dialog answered
// from scripts.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <deque>
#include <optional>

#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/send_folder_dialog_model.h"
#include "transfer_manual_screen/folder_terminal.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer::manual_test {

using view_test::ServeFor;

// Answers the send-to-folder dialog: a text typed and "送信" pressed, or Cancel (nullopt).
class ScriptedFolderDialog final : public ISendFolderDialogRunner {
  public:
    std::deque<std::optional<QString>> answers;
    int runs = 0;
    // Runs while the dialog is open (before the answer), e.g. to cut the link.
    std::function<void(CSelectDirDlgModel&)> while_open;

    int Run(CSelectDirDlgModel& model) override {
        ++runs;
        if (while_open) while_open(model);
        if (model.result() != CSelectDirDlgModel::kOpen) return model.result();
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (!answer) {
            model.Cancel();
            return CSelectDirDlgModel::kCancel;
        }
        model.SetText(*answer);
        return model.Send() ? model.result() : CSelectDirDlgModel::kCancel;
    }
};

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class ManualModelTest : public view_test::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        QDir().mkpath(Path("term"));
        QDir().mkpath(Path("pc"));
        terminal_ = std::make_unique<FolderTerminal>(Path("term"));
    }
    void TearDown() override {
        ViewTest::TearDown();
        terminal_.reset();
    }

    // The view on the folder terminal; the manual block has one destination and `edit`.
    void Start(const std::function<void(CParamData&)>& edit = {}) {
        PrepareSettings([&](CParamData& d) {
            d.manual.recv_dir = Path("pc") + u'/';
            d.manual.destinations = {view_test::LoopbackDestination(1)};
            if (edit) edit(d);
        });
        StartView(terminal_.get());
        model().SetSendFolderRunner(&dialog_);
        view_->ShowScreen(kScreenManual);
    }
    CManualTransferModel& model() { return static_cast<CManualTransferModel&>(view_->manual()); }

    bool Idle() {
        return model().transfer_controls_active() && model().queued_sends() == 0 &&
               model().queued_receives() == 0 && model().queued_deletes() == 0;
    }
    // Connects and waits for the first listing.
    void Connect() {
        model().Connect();
        ASSERT_TRUE(ServeFor([&] { return Idle(); }, 20000));
    }
    // Waits until the request in flight (and its queue) is done.
    void Settle() {
        ASSERT_TRUE(ServeFor([&] { return Idle(); }, 20000));
    }

    int Row(ManualList list, const QString& name) {
        const QStringList& names =
            list == ManualList::kPc ? model().pc_files() : model().terminal_names();
        return static_cast<int>(names.indexOf(name));
    }
    void Select(ManualList list, const QStringList& names) {
        std::vector<int> rows;
        for (const QString& n : names) rows.push_back(Row(list, n));
        model().SetSelection(list, rows);
    }
    QString Term(const char* name) const { return Path("term") + u'/' + QString::fromUtf8(name); }
    QString Pc(const char* name) const { return Path("pc") + u'/' + QString::fromUtf8(name); }

    std::unique_ptr<FolderTerminal> terminal_;
    ScriptedFolderDialog dialog_;
};

}  // namespace hxr::transfer::manual_test
