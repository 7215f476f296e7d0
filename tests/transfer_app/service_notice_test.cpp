// Without a user the message-box routine asks nobody: the caller's default stands, and the text
// goes to the notice face (the service's journal) instead of a box.
#include <gtest/gtest.h>

#include <QStringList>

#include "transfer/core/message_box_service.h"
#include "transfer/core/service_mode.h"

namespace hxr::transfer {
namespace {

class RecordingFace : public IMessageBoxFace {
  public:
    explicit RecordingFace(int answer) : answer_(answer) {}
    int Show(const QString& text, int, int) override {
        shown << text;
        return answer_;
    }
    QStringList shown;

  private:
    int answer_;
};

TEST(ServiceNoticeTest, ServiceModeTellsTheNoticeFaceAndKeepsTheDefault) {
    RecordingFace box(kIdNo);
    RecordingFace notice(kIdNo);
    IMessageBoxFace* const box_before = SetMessageBoxFace(&box);
    IMessageBoxFace* const notice_before = SetServiceNoticeFace(&notice);

    SetServiceMode(true);
    EXPECT_EQ(MessageBoxService(QStringLiteral("stop?"), kMbYesNo, kIdYes), kIdYes);
    SetServiceMode(false);
    EXPECT_EQ(MessageBoxService(QStringLiteral("save?"), kMbYesNo, kIdYes), kIdNo);

    EXPECT_EQ(notice.shown, QStringList{QStringLiteral("stop?")});
    EXPECT_EQ(box.shown, QStringList{QStringLiteral("save?")});
    SetServiceNoticeFace(notice_before);
    SetMessageBoxFace(box_before);
}

}  // namespace
}  // namespace hxr::transfer
