// The progress window's behaviours through the engine's dialog, with the plug-in loaded as an
// agent loads it; the calls come from this thread, the window lives on the plug-in's.
#include <QCheckBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <future>
#include <memory>
#include <thread>

#include "linkengine/progress_qt/dialog_texts.h"
#include "tests/progress_qt/window_support.h"

namespace {

using namespace windowtest;

class ProgressWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(PluginLoaded());
        dialog_ = std::make_unique<ProgressDialog>();
    }
    void TearDown() override {
        dialog_.reset();
        OnGui([] { EXPECT_EQ(Window(), nullptr) << "the window goes with its dialog"; });
    }

    // Runs check with the window on the GUI thread, once every update so far is applied.
    void Check(const std::function<void(QWidget&)>& check) {
        OnGui([&check] {
            QWidget* w = Window();
            ASSERT_NE(w, nullptr);
            check(*w);
        });
    }

    std::unique_ptr<ProgressDialog> dialog_;
};

TEST_F(ProgressWindowTest, NewWindowIsHiddenWithTheDialogsControls) {
    const hxrqt::DialogTexts& texts = hxrqt::DialogTextsFor(hxr::LanguageOffset());
    Check([&texts](QWidget& w) {
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), Text(kTextProgressCaption));
        EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
        for (int id : {1000, 1001, 1002, 1003, 1004, 1006, 1007, 1008}) {
            EXPECT_NE(w.findChild<QWidget*>(QString::number(id)), nullptr) << id;
        }
        EXPECT_EQ(ChildText(&w, 1004), QString::fromUtf8(texts.bytes_label));
        EXPECT_EQ(w.findChild<QCheckBox*>("1006")->text(), QString::fromUtf8(texts.top_most));
        EXPECT_FALSE(w.findChild<QCheckBox*>("1006")->isChecked());
        EXPECT_EQ(ChildText(&w, 1007), QString()) << "empty until set";
        auto* bar = w.findChild<QProgressBar*>("1002");
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
    });
}

TEST_F(ProgressWindowTest, RecordShowsStateNameCountAndBar) {
    dialog_->ShowProgress(Record(0, 50, 200));
    Check([](QWidget& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isMinimized());
        EXPECT_EQ(w.windowTitle(), Text(kTextProgressCaption));
        EXPECT_EQ(ChildText(&w, 1003), Text(kTextSending));
        EXPECT_EQ(ChildText(&w, 1000), "DATA.CSV");
        EXPECT_EQ(ChildText(&w, 1001), "50/200");
        EXPECT_EQ(w.findChild<QProgressBar*>("1002")->value(), 25);
    });
    dialog_->ShowProgress(Record(1, 200, 200, "B.DAT"));
    Check([](QWidget& w) {
        EXPECT_EQ(ChildText(&w, 1003), Text(kTextReceiving));
        EXPECT_EQ(ChildText(&w, 1000), "B.DAT");
        EXPECT_EQ(ChildText(&w, 1001), "200/200");
        EXPECT_EQ(w.findChild<QProgressBar*>("1002")->value(), 100);
    });
}

TEST_F(ProgressWindowTest, ZeroTotalEmptiesTheCountAndKeepsTheBar) {
    dialog_->ShowProgress(Record(0, 50, 200));
    dialog_->ShowProgress(Record(2, 0, 0));
    Check([](QWidget& w) {
        EXPECT_EQ(ChildText(&w, 1003), Text(kTextSaving));
        EXPECT_EQ(ChildText(&w, 1001), "");
        EXPECT_EQ(w.findChild<QProgressBar*>("1002")->value(), 25);
    });
}

TEST_F(ProgressWindowTest, EndOfTransferHides) {
    dialog_->ShowProgress(Record(0, 1, 2));
    dialog_->ShowProgress(Record(4, 2, 2));
    Check([](QWidget& w) { EXPECT_FALSE(w.isVisible()); });
    EXPECT_FALSE(dialog_->IsShown());
}

TEST_F(ProgressWindowTest, CloseAndEscapeHideUntilTheNextRecord) {
    const std::function<void(QWidget&)> user_actions[] = {
        [](QWidget& w) { w.close(); },
        [](QWidget& w) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&w, &escape);
        },
    };
    for (const auto& act : user_actions) {
        dialog_->ShowProgress(Record(0, 1, 4));
        Check([&act](QWidget& w) {
            ASSERT_TRUE(w.isVisible());
            act(w);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_FALSE(dialog_->IsShown()) << "the dialog heard of it";
        Check([](QWidget& w) { EXPECT_FALSE(w.isVisible()) << "and does not show it again"; });
        dialog_->ShowProgress(Record(0, 2, 4));
        Check([](QWidget& w) { EXPECT_TRUE(w.isVisible()); });
    }
}

TEST_F(ProgressWindowTest, TopMostModeTicksTheBoxAndTheBoxSwitchesIt) {
    dialog_->SetInitMode('T' << 24);
    dialog_->ShowProgress(Record(0, 1, 4));
    Check([](QWidget& w) {
        EXPECT_TRUE(w.findChild<QCheckBox*>("1006")->isChecked());
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w.isVisible());
        w.findChild<QCheckBox*>("1006")->click();
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w.isVisible()) << "switching keeps the window shown";
    });
    dialog_->ShowProgress(Record(0, 2, 4));
    Check([](QWidget& w) {
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the user's choice";
        w.findChild<QCheckBox*>("1006")->click();
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    });
}

TEST_F(ProgressWindowTest, PortLabelOnlyInModeS) {
    dialog_->SetPortName("COM3");
    const struct {
        int mode;
        bool shown;
    } cases[] = {
        {'S', true}, {0, false}, {'T' << 24 | 'S', true}, {0x10000 | 'S', true}, {'s', false},
    };
    for (const auto& c : cases) {
        dialog_->SetInitMode(c.mode);
        Check([&c](QWidget& w) {
            EXPECT_EQ(!w.findChild<QLabel*>("1007")->isHidden(), c.shown) << c.mode;
            EXPECT_EQ(ChildText(&w, 1007), "COM3");
        });
    }
}

TEST_F(ProgressWindowTest, MinimisedModeShowsTheStateAsCaption) {
    dialog_->SetInitMode('I' << 24);
    Check([](QWidget& w) {
        EXPECT_TRUE(w.isMinimized());
        EXPECT_FALSE(w.isVisible());
    });
    dialog_->ShowProgress(Record(1, 1, 2));
    Check([](QWidget& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isMinimized());
        EXPECT_EQ(w.windowTitle(), Text(kTextReceiving));
        EXPECT_EQ(ChildText(&w, 1001), "") << "only the caption while minimised";
    });
    OnGui([] { Window()->setWindowState(Qt::WindowNoState); });  // the user restores it
    Check([](QWidget& w) { EXPECT_EQ(w.windowTitle(), Text(kTextProgressCaption)); });
    dialog_->ShowProgress(Record(0, 1, 2));
    Check([](QWidget& w) { EXPECT_EQ(ChildText(&w, 1001), "1/2"); });
    OnGui([] { Window()->setWindowState(Qt::WindowMinimized); });  // and minimises it again
    Check([](QWidget& w) { EXPECT_EQ(w.windowTitle(), Text(kTextSending)); });
}

TEST_F(ProgressWindowTest, WarningIsRedOnTheDialogsBackground) {
    const hxrqt::DialogTexts& texts = hxrqt::DialogTextsFor(hxr::LanguageOffset());
    Check([&texts](QWidget& w) {
        auto* warning = w.findChild<QLabel*>("1008");
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->text(), QString::fromUtf8(texts.warning));
        EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_FALSE(warning->autoFillBackground());
        EXPECT_TRUE(warning->wordWrap());
    });
}

TEST_F(ProgressWindowTest, CallsNeverWaitForABusyGuiThreadAndTheLastRecordWins) {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    QMetaObject::invokeMethod(
        qApp,
        [&entered, go] {
            entered.set_value();
            go.wait();
        },
        Qt::QueuedConnection);
    entered.get_future().wait();
    // The GUI thread is held: every call must return all the same.
    dialog_->SetInitMode('T' << 24 | 'S');
    dialog_->SetPortName("USB2");
    for (uint64_t done = 0; done <= 1000; ++done) dialog_->ShowProgress(Record(0, done, 1000));
    release.set_value();
    Check([](QWidget& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ChildText(&w, 1001), "1000/1000");
        EXPECT_EQ(w.findChild<QProgressBar*>("1002")->value(), 100);
        EXPECT_EQ(ChildText(&w, 1007), "USB2");
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    });
}

TEST_F(ProgressWindowTest, UserCloseWhileTheDialogGoesIsHarmless) {
    dialog_->ShowProgress(Record(0, 1, 2));
    OnGui([] {});
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    // A close that comes while the dialog is being destroyed on another thread: it reaches the
    // dialog before its view is unlinked, or nobody after; either way nothing breaks.
    QMetaObject::invokeMethod(
        qApp,
        [&entered, go] {
            entered.set_value();
            go.wait();
            if (QWidget* w = Window()) w->close();
        },
        Qt::QueuedConnection);
    entered.get_future().wait();
    std::thread ending([this] { dialog_.reset(); });
    release.set_value();
    ending.join();
    OnGui([] {});
}

TEST_F(ProgressWindowTest, OpenWindowGivesAnExistingDialogTheWindowWithItsPort) {
    dialog_.reset();
    const ProgressViewFactory factory = GetProgressViewFactory();
    SetProgressViewFactory(nullptr);
    auto plain = std::make_unique<ProgressDialog>();  // made before the plug-in: the null view
    SetProgressViewFactory(factory);
    plain->SetPortName("COM7");
    OnGui([] { EXPECT_EQ(Window(), nullptr); });
    EXPECT_EQ(plain->OpenWindow().state, PluginLoad::kLoaded);
    plain->SetInitMode('S');
    plain->ShowProgress(Record(0, 3, 4));
    OnGui([] {
        QWidget* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(ChildText(w, 1007), "COM7");
    });
    EXPECT_EQ(plain->OpenWindow().state, PluginLoad::kLoaded);
    OnGui([] { EXPECT_NE(Window(), nullptr) << "a second call makes no second window"; });
    plain.reset();
}

}  // namespace
