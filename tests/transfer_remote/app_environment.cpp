// The sockets live on an event loop: one application object for the run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "transfer_remote";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

// Qt 6.4 keeps the functor of a host lookup whose context object went away before the answer
// came; tests end controllers faster than a lookup of the host name answers. Only in the leak
// checker of the sanitizer build.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:lookupHost\n";
}
