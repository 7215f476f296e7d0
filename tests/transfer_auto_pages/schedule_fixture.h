// The start-time page's model over a real document (a settings file in a temp folder) and a
// view that is not started, in a zone with daylight saving, with a fixed clock and scripted
// message boxes (a box nobody expected fails the test).
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ctime>
#include <memory>
#include <optional>

#include "support/scoped_env.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/schedule_time.h"
#include "transfer/core/scripted_message_box.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/auto_schedule_model.h"
#include "transfer/screens/model/shell_face.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer::schedule_test {

class ScheduleTest : public ::testing::Test {
  protected:
    ScheduleTest() {
        tz_.emplace("TZ", "Europe/Berlin");
        tzset();
        now_ = LocalTimeAt(2026, 7, 15, 12, 34) + 56;  // summer time
        previous_face_ = SetMessageBoxFace(&boxes_);
        doc_ = std::make_unique<CHxrTransferDoc>(dir_.filePath(QStringLiteral("HxrTransfer.ini")));
        view_ = std::make_unique<CHxrTransferView>(*doc_, face_);
        model_ = std::make_unique<CAutoScheduleModel>(*doc_, *view_, 0);
        model_->SetClock([this] { return now_; });
        model_->Load(ValidSetting());
        doc_->SetModified(false);
    }
    ~ScheduleTest() override {
        model_.reset();
        view_.reset();
        SetMessageBoxFace(previous_face_);
        EXPECT_TRUE(boxes_.Unexpected().isEmpty()) << boxes_.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(boxes_.Pending(), 0) << "expected boxes never came";
        tz_.reset();
        tzset();
    }

    // A setting that passes every check: weekly on Monday and Friday at 09:05.
    static CAutoCommParam ValidSetting() {
        CAutoCommParam s(0);
        s.enabled = 1;
        s.cycle = kCycleWeekly;
        s.what_every_day = 2;
        s.week = 0x22;
        s.day = 15;
        s.start_time = static_cast<uint32_t>(LocalTimeAt(2026, 1, 20, 9, 5));  // winter time
        s.input_opening_day = static_cast<uint32_t>(LocalTimeAt(2026, 7, 1, 0, 0));
        s.opening_day = s.input_opening_day;
        return s;
    }

    // The next box must show exactly `text`; answered OK.
    void ExpectBox(const QString& text) { boxes_.Expect(kIdOk, text); }
    QString LastBox() const {
        return boxes_.Shown().empty() ? QString() : boxes_.Shown().back().text;
    }
    int BoxCount() const { return static_cast<int>(boxes_.Shown().size()); }
    static QString RangeText(int low, int high) {
        return TextF(CAutoScheduleModel::kMsgRange, {QString::number(low), QString::number(high)});
    }

    std::optional<sio_test::ScopedEnv> tz_;
    int64_t now_ = 0;
    QTemporaryDir dir_;
    ScriptedMessageBoxFace boxes_;
    IMessageBoxFace* previous_face_ = nullptr;
    NullShellFace face_;
    std::unique_ptr<CHxrTransferDoc> doc_;
    std::unique_ptr<CHxrTransferView> view_;
    std::unique_ptr<CAutoScheduleModel> model_;
};

}  // namespace hxr::transfer::schedule_test
