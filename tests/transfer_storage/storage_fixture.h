// A scratch tree per test: data folder (rescue folders land there), system temp folder, a worker
// temp folder and a receive folder, a log file written by a real log writer, a fixed rescue clock
// and a sink that records notices.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/storage_notice.h"
#include "transfer/core/storage_rescue.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hxr::transfer::storage_test {

namespace fs = std::filesystem;

class RecordingSink : public NoticeSink {
  public:
    void PostNotice(const QString& text) override {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
    }
    QStringList Texts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }

  private:
    mutable std::mutex mutex_;
    QStringList texts_;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Entry names of a folder, sorted.
inline std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

inline QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Runs body in a forked child and returns its exit status (-1 when it did not exit normally).
inline int RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline constexpr RescueStamp kStamp{2024, 5, 6, 7, 8, 9, 1234};
inline constexpr char kStampFolder[] = "20240506070809_0000001234";

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        data_ = root_ / "data";
        temp_ = root_ / "temp";
        recv_ = root_ / "recv";
        fs::create_directories(temp_);
        fs::create_directories(root_ / "systmp");
        data_env_ = std::make_unique<sio_test::ScopedEnv>("HXR_DATA_DIR", data_.string());
        tmp_env_ = std::make_unique<sio_test::ScopedEnv>("TMPDIR", (root_ / "systmp").string());
        SetRescueClock([] { return kStamp; });
        writer_ = std::make_unique<CommLogWriter>();
        ASSERT_TRUE(writer_->Install());
        ASSERT_TRUE(writer_->Open(Q(root_ / "test.log")));
    }
    void TearDown() override {
        writer_.reset();
        SetRescueClock({});
    }

    // The text part of every log line written so far.
    QStringList LogTexts() const {
        QStringList out;
        const QString all = QString::fromStdString(ReadFile(root_ / "test.log"));
        for (const QString& line : all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            out.push_back(line.section(u'\t', 4));
        }
        return out;
    }
    // Folder paths as the log shows them.
    QString Dir(const fs::path& p) const { return Q(p) + u'/'; }
    fs::path RescueFolder() const { return data_ / kStampFolder; }

    QTemporaryDir dir_;
    fs::path root_, data_, temp_, recv_;
    RecordingSink sink_;

  private:
    std::unique_ptr<sio_test::ScopedEnv> data_env_, tmp_env_;
    std::unique_ptr<CommLogWriter> writer_;
};

}  // namespace hxr::transfer::storage_test
