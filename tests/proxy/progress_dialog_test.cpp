// The progress window's decisions, seen through a view that records every call.
#include "linkengine/session/progress_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "linkengine/session/language.h"

namespace {

// Turns each call that changes the view into one line of text, so a test can compare order and
// arguments in a single list. It owns neither the list nor the flag; both must outlive the view.
class RecordingView : public ProgressView {
  public:
    RecordingView(std::vector<std::string>* calls, bool* minimized)
        : calls_(calls), minimized_(minimized) {}
    void MinimizeAndHide() override { Add("minimize"); }
    void SetTopMost(bool on) override { Add(std::string("topmost ") + (on ? "on" : "off")); }
    void ShowPortLabel(bool shown) override {
        Add(std::string("port label ") + (shown ? "shown" : "hidden"));
    }
    void SetPortLabel(std::string_view t) override { Add("port " + std::string(t)); }
    // Not recorded, since it is a question and not a change. The flag is read through the pointer,
    // so a test can alter it after the dialog has taken over the view.
    bool IsMinimized() override { return *minimized_; }
    void SetCaption(std::string_view t) override { Add("caption " + std::string(t)); }
    void SetStateLabel(std::string_view t) override { Add("state " + std::string(t)); }
    void SetFileName(std::string_view t) override { Add("file " + std::string(t)); }
    void SetByteCount(std::string_view t) override { Add("bytes " + std::string(t)); }
    void SetBar(int p) override { Add("bar " + std::to_string(p)); }
    void ShowWindow() override { Add("show"); }
    void BringToFront() override { Add("front"); }
    void HideWindow() override { Add("hide"); }
    void Repaint() override { Add("repaint"); }

  private:
    void Add(std::string s) { calls_->push_back(std::move(s)); }
    std::vector<std::string>* calls_;
    bool* minimized_;
};

std::string T(int base) {
    return hxr::LibraryTextFor(base);
}

HXCOMM_TransProgress Record(int32_t status, uint64_t done, uint64_t total) {
    HXCOMM_TransProgress p{};
    p.status = status;
    std::snprintf(p.filename, sizeof p.filename, "DATA.CSV");
    p.trans_size = done;
    p.filesize = total;
    return p;
}

class ProgressDialogTest : public ::testing::Test {
  protected:
    ProgressDialogTest() : dialog_(std::make_unique<RecordingView>(&calls_, &minimized_)) {}
    // Empties the list as it returns it, so each check sees only the calls made since the previous
    // one.
    std::vector<std::string> Take() { return std::exchange(calls_, {}); }

    std::vector<std::string> calls_;
    bool minimized_ = false;
    // Declared last so that it is destroyed first: the view inside it holds pointers to calls_ and
    // minimized_.
    ProgressDialog dialog_;
};

using Calls = std::vector<std::string>;

TEST_F(ProgressDialogTest, FirstRecordFillsShowsAndBringsToFront) {
    dialog_.ShowProgress(Record(0, 50, 200));
    // 50 of 200 bytes give 25 percent. The labels are filled before the window is shown, so it
    // never appears with old contents, and the repaint comes last.
    EXPECT_EQ(Take(), (Calls{"state " + T(209), "file DATA.CSV", "bytes 50/200", "bar 25", "show",
                             "caption " + T(207), "front", "repaint"}));
    EXPECT_TRUE(dialog_.IsShown());
    EXPECT_EQ(dialog_.StateText(), T(209));
    // Already shown: no second show and no foreground change.
    dialog_.ShowProgress(Record(1, 200, 200));
    EXPECT_EQ(Take(),
              (Calls{"state " + T(208), "file DATA.CSV", "bytes 200/200", "bar 100", "repaint"}));
}

TEST_F(ProgressDialogTest, TotalSizeZero_EmptyByteCountBarUnchanged) {
    // With a total of 0 there is no percentage to compute. The byte count is cleared, while the
    // bar must not be touched at all.
    dialog_.ShowProgress(Record(2, 0, 0));
    const Calls calls = Take();
    EXPECT_EQ(calls[0], "state " + T(210));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "bytes "), calls.end());
    for (const auto& c : calls) EXPECT_NE(c.rfind("bar", 0), 0u) << c;
}

TEST_F(ProgressDialogTest, HugeSizes_BarWithoutOverflow) {
    // 2^63 of 2^64 - 1 is just over one half, so the bar shows 50. Multiplying the done bytes by
    // 100 in 64 bits would overflow before the division.
    dialog_.ShowProgress(Record(0, uint64_t{1} << 63, ~uint64_t{0}));
    const Calls calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "bar 50"), calls.end());
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "bytes 9223372036854775808/18446744073709551615"),
        calls.end());
}

TEST_F(ProgressDialogTest, EndStatusHides) {
    dialog_.ShowProgress(Record(0, 1, 2));
    Take();
    // An end status leads to the hide call alone, without a last update of labels or bar.
    dialog_.ShowProgress(Record(4, 2, 2));
    EXPECT_EQ(Take(), Calls{"hide"});
    EXPECT_FALSE(dialog_.IsShown());
    dialog_.ShowProgress(Record(3, 2, 2));  // hidden already
    EXPECT_TRUE(Take().empty());
}

TEST_F(ProgressDialogTest, Minimized_OnlyShowsAndSetsStateAsCaption) {
    minimized_ = true;
    // While minimized, the labels, the bar and the foreground are left alone, and the caption
    // carries the state text instead. The dialog remembers that state: restoring brings back the
    // general caption 207, minimizing again the text 208 of status 1.
    dialog_.ShowProgress(Record(1, 1, 2));
    EXPECT_EQ(Take(), (Calls{"show", "caption " + T(208)}));
    dialog_.OnRestored();
    EXPECT_EQ(Take(), Calls{"caption " + T(207)});
    dialog_.OnMinimized();
    EXPECT_EQ(Take(), Calls{"caption " + T(208)});
}

TEST_F(ProgressDialogTest, InitModes) {
    // The top byte selects minimizing or topmost, and the low 16 bits equal to 'S' show the port
    // label. In the last case the value is 0x54010053: the top byte 0x54 is 'T', the low half
    // 0x0053 is 'S', and the bit between them changes nothing.
    const struct {
        int mode;
        Calls calls;
    } cases[] = {
        {0, {"port label hidden"}},
        {1, {"port label hidden"}},
        {'S', {"port label shown"}},
        {'I' << 24, {"minimize", "port label hidden"}},
        {'T' << 24 | 'S', {"topmost on", "port label shown"}},
        {'T' << 24 | 0x10000 | 'S', {"topmost on", "port label shown"}},  // low 16 bits only
    };
    for (const auto& c : cases) {
        // One dialog goes through all the modes, so each list holds just the calls that its own
        // mode causes.
        dialog_.SetInitMode(c.mode);
        EXPECT_EQ(Take(), c.calls) << c.mode;
    }
}

TEST_F(ProgressDialogTest, CloseHidesAndNextRecordShowsAgain) {
    dialog_.SetPortName("COM3");
    dialog_.Show();
    EXPECT_EQ(Take(), (Calls{"port COM3", "show", "caption " + T(207), "front"}));
    // Closing by the user marks the dialog as hidden, which is why the Hide that follows makes no
    // second call. It does not block later records: the next one shows the window again.
    dialog_.OnClosed();
    EXPECT_EQ(Take(), Calls{"hide"});
    dialog_.Hide();
    EXPECT_TRUE(Take().empty());
    dialog_.ShowProgress(Record(0, 1, 4));
    const Calls calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "show"), calls.end());
}

// The factory is a plain function pointer and cannot capture anything, so the list and the flag
// reach it through globals. They have to be set before a dialog is created.
std::vector<std::string>* g_factory_calls = nullptr;
bool g_factory_minimized = false;

std::unique_ptr<ProgressView> MakeRecording(ProgressDialog&) {
    return std::make_unique<RecordingView>(g_factory_calls, &g_factory_minimized);
}

TEST(ProgressFactory, RegisteredFactoryMakesTheViews) {
    std::vector<std::string> calls;
    g_factory_calls = &calls;
    SetProgressViewFactory(&MakeRecording);
    EXPECT_EQ(GetProgressViewFactory(), &MakeRecording);
    {
        ProgressDialog dialog;
        dialog.Show();
    }
    // The registration is global to the process. Resetting it keeps later dialogs from recording
    // into this test's list, and the next test expects to find no factory.
    SetProgressViewFactory(nullptr);
    EXPECT_FALSE(calls.empty());
    calls.clear();
    ProgressDialog plain;  // the null view again
    plain.ShowProgress(Record(0, 1, 2));
    EXPECT_TRUE(calls.empty());
    // The dialog keeps track of being shown by itself, even when its view does nothing.
    EXPECT_TRUE(plain.IsShown());
}

TEST(ProgressFactory, MissingPluginIsRefused) {
    EXPECT_FALSE(LoadProgressPlugin(nullptr));
    EXPECT_FALSE(LoadProgressPlugin("/nonexistent/libHxrProgressQt.so"));
    // A failed load must leave the registration as it was, here empty.
    EXPECT_EQ(GetProgressViewFactory(), nullptr);
}

}  // namespace
