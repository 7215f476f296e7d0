// One QCoreApplication for a whole test program, for tests that need Qt's event loop, texts or
// timers. Register it once per program:
//   HXR_QT_CORE_ENVIRONMENT("transfer_log");
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>

namespace hxr::test {

class QtCoreEnvironment : public ::testing::Environment {
  public:
    explicit QtCoreEnvironment(std::string name) : name_(std::move(name)) {}
    void SetUp() override {
        argv_[0] = name_.data();
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

}  // namespace hxr::test

#define HXR_QT_CORE_ENVIRONMENT(name)                                                  \
    namespace {                                                                        \
    [[maybe_unused]] ::testing::Environment* const kQtCoreEnvironment =                \
        ::testing::AddGlobalTestEnvironment(new ::hxr::test::QtCoreEnvironment(name)); \
    }
