// Helpers of the dialog tests: scripted message boxes that fail the test on a box nobody
// expected, a temp folder tree, and acting on a modal window once it is up.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/when_modal.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/scripted_message_box.h"
#include "transfer/core/texts.h"

namespace hxr::transfer::test {

// Installs a scripted face for the test's lifetime; every box must have been expected.
class ScriptedBoxes {
  public:
    ScriptedBoxes() : previous_(SetMessageBoxFace(&face)) {}
    ~ScriptedBoxes() {
        SetMessageBoxFace(previous_);
        EXPECT_TRUE(face.Unexpected().isEmpty()) << face.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(face.Pending(), 0);
    }
    // The next box shows text number `text` and is answered OK.
    void ExpectText(int text) { face.Expect(kIdOk, Text(text)); }
    int Count() const { return int(face.Shown().size()); }

    ScriptedMessageBoxFace face;

  private:
    IMessageBoxFace* previous_;
};

// A temp folder with helpers to make folders and files below it.
class TempTree {
  public:
    TempTree() { EXPECT_TRUE(dir_.isValid()); }
    QString Path(const QString& relative = {}) const {
        return relative.isEmpty() ? dir_.path() : QDir(dir_.path()).filePath(relative);
    }
    QString MakeDir(const QString& relative) const {
        EXPECT_TRUE(QDir(dir_.path()).mkpath(relative));
        return Path(relative);
    }
    QString MakeFile(const QString& relative, const QByteArray& bytes = "x") const {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

  private:
    QTemporaryDir dir_;
};

}  // namespace hxr::transfer::test
