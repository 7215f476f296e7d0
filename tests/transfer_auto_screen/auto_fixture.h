// The main view with its real automatic screens on the test thread (see view_fixture.h), with
// the scheduler's clock in the test's hand and the folders of the settings made.
#pragma once

#include <QDateTime>
#include <QDir>
#include <ctime>

#include "transfer/screens/model/auto_screen_model.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer::auto_test {

// Today at h:m:s local time, as the scheduler counts.
inline std::time_t TodayAt(int h, int m, int s = 0) {
    return QDateTime(QDate::currentDate(), QTime(h, m, s)).toSecsSinceEpoch();
}

class AutoViewTest : public view_test::ViewTest {
  protected:
    // The settings with both folders made and `edit` applied, then the view on `library`
    // (nullptr: the real one) with the clock below.
    void StartAuto(ILinkLibrary* library, const std::function<void(CParamData&)>& edit = {}) {
        QDir().mkpath(Path("recv"));
        QDir().mkpath(Path("send"));
        PrepareSettings(edit);
        view_ = std::make_unique<CHxrTransferView>(*doc_, face_);
        view_->SetRemoteLink(&remote_);
        view_->SetLogWriter(&writer_);
        view_->SetLinkLibrary(library);
        view_->SetStopWaitMs(60000);
        view_->SetSchedulerClock([this] { return now_; });
        ParamLoadOptions options;
        options.program_folder = Path("data") + u'/';
        view_->Start(options);
        for (int i : {0, 1}) {
            model(i).controller().SetShowErrorBoxes(false);
            model(i).SetWaiter([this](int ms) { waits_.push_back(ms); });
        }
    }
    CAutoCommModel& model(int index) {
        return static_cast<CAutoCommModel&>(view_->automatic(index));
    }
    // Ends a run of setting `index` and waits until no worker is left.
    void CutAndWait(view_test::BlockingLibrary& library, int index) {
        model(index).OnCutButton();
        ASSERT_TRUE(view_test::ServeFor([&] { return model(index).controller().Idle(); }));
        ASSERT_TRUE(view_test::ServeFor([&] { return library.BlockedConnects() == 0; }));
    }

    std::time_t now_ = std::time(nullptr);
    std::vector<int> waits_;  // the test-mode pauses asked for
};

}  // namespace hxr::transfer::auto_test
