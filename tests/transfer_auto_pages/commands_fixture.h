// The command page's model over a real document and view: a send and a receive folder that
// exist, scripted message boxes, and a scripted command editor that records how it was opened.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "transfer/core/message_box_service.h"
#include "transfer/core/scripted_message_box.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/auto_commands_model.h"
#include "transfer/screens/model/shell_face.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer::commands_test {

inline CFileCmd Command(int kind, const QString& pc, const QString& terminal,
                        const QString& renamed = {}) {
    CFileCmd c;
    c.kind = kind;
    c.local_file_name = pc;
    c.remote_file_name = terminal;
    c.new_file = renamed;
    return c;
}

// n send commands named f00 ... f<n-1>.
inline std::vector<CFileCmd> Sends(int n) {
    std::vector<CFileCmd> list;
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("f%1.dat").arg(i, 2, 10, QChar(u'0'));
        list.push_back(Command(kCmdSend, name, u'\\' + name));
    }
    return list;
}

class CommandsTest : public ::testing::Test {
  protected:
    // How the editor was found when it opened.
    struct Opened {
        int type;
        QString pc, terminal, renamed;
    };
    // What the scripted editor does: change the fields, then answer OK (true) or Cancel.
    using EditorStep = std::function<bool(CInputFileNameDlgModel&)>;

    CommandsTest() : doc_(dir_.filePath(QStringLiteral("HxrTransfer.ini"))), view_(doc_, face_) {
        previous_face_ = SetMessageBoxFace(&boxes_);
        CAutoCommParam& s = setting();
        s.send_dir = MakeDir("send");
        s.recv_dir = MakeDir("recv");
        model_.SetEditorRunner([this](CInputFileNameDlgModel& editor) {
            opened_.push_back(
                {editor.type(), editor.pc_name(), editor.terminal_name(), editor.new_name()});
            if (steps_.empty()) return editor.Accept();
            EditorStep step = std::move(steps_.front());
            steps_.erase(steps_.begin());
            return step(editor);
        });
    }
    ~CommandsTest() override {
        SetMessageBoxFace(previous_face_);
        EXPECT_TRUE(boxes_.Unexpected().isEmpty()) << boxes_.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(boxes_.Pending(), 0);
    }

    CAutoCommParam& setting() { return doc_.data().auto_comm[0]; }
    // A folder below the test's folder, made, with a trailing separator as stored.
    QString MakeDir(const QString& relative) {
        QDir(dir_.path()).mkpath(relative);
        return dir_.filePath(relative) + u'/';
    }
    QString MakeFile(const QString& relative) {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    }
    // Loads the page from the setting with `commands` and clears the modified flag, as the
    // screen does.
    void LoadWith(std::vector<CFileCmd> commands) {
        setting().commands = std::move(commands);
        model_.Load(setting());
        doc_.SetModified(false);
    }
    void ExpectBox(int answer, const QString& text) { boxes_.Expect(answer, text); }
    // The terminal names of the list, in order.
    QStringList TerminalNames() const {
        QStringList names;
        for (const CFileCmd& c : model_.commands()) names << c.remote_file_name;
        return names;
    }

    QTemporaryDir dir_;
    NullShellFace face_;
    CHxrTransferDoc doc_;
    CHxrTransferView view_;
    CAutoSelFileModel model_{doc_, view_, 0};
    ScriptedMessageBoxFace boxes_;
    IMessageBoxFace* previous_face_ = nullptr;
    std::vector<Opened> opened_;
    std::vector<EditorStep> steps_;
};

}  // namespace hxr::transfer::commands_test
