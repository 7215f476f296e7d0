// The main() of a screen test program: the real widgets on the offscreen platform, one
// application object for the run, with a data folder, a settings store and a message namespace
// of its own (named after the program, so parallel runs never meet).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

namespace hxr::test {

inline int RunScreenTests(int argc, char** argv, const char* name) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    qputenv("HXR_DATA_DIR", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("HXR_REGISTRY", QFile::encodeName(scratch.filePath(QStringLiteral("registry"))));
    std::random_device rd;
    qputenv("HXR_IPC_NS", QByteArray(name) + QByteArray::number(::getpid()) + "x" +
                              QByteArray::number(rd() % 100000));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace hxr::test
