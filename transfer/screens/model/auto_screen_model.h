// An automatic screen (screens 4 and 5, setting index 0 or 1) without its widgets: the three tab
// pages of the setting, their load, checks and save, the external-start listener rule, the
// buttons (connect test, cut, save, delete, top), the communication-state look, the test-mode
// repeat and the transfer error notices. The widget shows what the model holds, hands it the
// user's input and refreshes on `changed`.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/remote_link.h"

namespace hxr::transfer {

class CAutoScheduleModel;
class CAutoSetCommModel;
class CAutoSelFileModel;
class IAutoPageModel;

class CAutoCommModel : public QObject, public CAutoScreenModel {
    Q_OBJECT

  public:
    // Communication-state pictures (those of the listen screen).
    static constexpr int kArtIdle = 170;
    static constexpr int kArtCommunicating = 171;
    static constexpr int kArtConnecting = 172;
    static constexpr int kArtDisconnecting = 173;
    static constexpr int kArtListening = 174;
    // Tabs of control 1004, in page order.
    enum Tab { kScheduleTab = 0, kDestinationsTab = 1, kCommandsTab = 2, kTabCount = 3 };
    // The test-mode pause never exceeds this, whatever 1115 says.
    static constexpr int kMaxRepeatWaitMs = 100;
    // The listeners of the external start.
    static constexpr int kRemoteControlKind = 1;

    // Waits `ms` milliseconds while the window thread's pending messages are served.
    using Waiter = std::function<void(int ms)>;

    // Loads the setting at once (as the view creates the screen).
    CAutoCommModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoCommModel() override;

    // The test-mode pause; the default serves pending messages, then sleeps.
    void SetWaiter(Waiter waiter) { waiter_ = std::move(waiter); }

    CAutoScheduleModel& schedule() { return *schedule_; }
    CAutoSetCommModel& destinations() { return *destinations_; }
    CAutoSelFileModel& commands() { return *commands_; }

    // IScreen.
    void OnShow() override { LoadSetting(); }
    // Pages in order, the first failing one shows its message; true without checks in service
    // mode.
    bool Validate() override;
    // The three pages into the setting (not to disk).
    void Collect() override;
    void OnCommState(int value) override;
    // Units were registered: page 137 shows the setting's list anew.
    void ReloadDestinations() override;

    // Loads the three pages from this screen's setting, selects the first tab, shows the
    // test-mode controls when TestMode is 1 and clears the modified flag. The live subfolder
    // flags go back to the stored pair first: a toggle that was never saved is dropped.
    void LoadSetting();
    // Validate, collect, write the settings file, clear the modified flag, then the external
    // start listener rule. False after one message.
    bool Save() override;
    // Hands the controller the run of this setting (what a connect test or scheduled run
    // starts).
    void BuildRun();

    // Tab 1004.
    int CurrentTab() const { return tab_; }
    void SelectTab(int tab);

    // Test-mode controls 1113-1115, shown only with TestMode 1.
    bool TestModeShown() const;
    bool TestRepeat() const { return test_repeat_; }
    int TestInterval() const { return test_interval_; }
    void SetTestRepeat(bool on);
    void SetTestInterval(int ms);

    // Buttons.
    void OnConnectButton();  // 1005
    void OnCutButton();      // 1008
    void OnSaveButton();     // 1048
    void OnDeleteButton();   // 1051
    void OnTopButton();      // 1050

    // The look of the communication state.
    int StateArt() const { return state_art_; }
    bool ConnectShown() const { return connect_shown_; }
    bool ConnectEnabled() const { return connect_enabled_; }
    bool CutShown() const { return !connect_shown_; }
    int LastState() const { return last_state_; }

  signals:
    // Values or the state look changed: the widget shows them again.
    void changed();
    // A transfer error notice to open (2038).
    void notice(const QString& text);

  protected:
    // The run ended with no worker left: the test-mode repeat.
    void OnRunEnded() override;
    void OnTransferNotice(const QString& text) override { emit notice(text); }

  private:
    CAutoCommParam& setting();
    ListenerWish StoredWish();
    void ApplyRule(ListenerWish before);
    IAutoPageModel& Page(int tab);

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    std::unique_ptr<CAutoScheduleModel> schedule_;
    std::unique_ptr<CAutoSetCommModel> destinations_;
    std::unique_ptr<CAutoSelFileModel> commands_;
    Waiter waiter_;
    int tab_ = kScheduleTab;
    bool test_repeat_ = false;
    int test_interval_ = 0;
    int last_state_ = -1;
    int state_art_ = kArtIdle;
    bool connect_shown_ = true;
    bool connect_enabled_ = true;
};

}  // namespace hxr::transfer
