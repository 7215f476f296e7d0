// The communicating screens' logic without a widget, as far as the view needs it: each owns its
// mode controller. The full screens (their settings, checks and buttons) build on these classes.
#pragma once

#include <memory>

#include "transfer/core/auto_controller.h"
#include "transfer/core/listen_controller.h"
#include "transfer/core/manual_controller.h"
#include "transfer/screens/model/screen.h"

namespace hxr::transfer {

class CHxrTransferView;
class CHxrTransferDoc;

// Screen 3.
class CListenScreenModel : public IScreen {
  public:
    CListenScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view);
    ~CListenScreenModel() override;

    CFileTransManagerBase* Controller() override;
    CListenController& controller();

    // Starts listening on the listen block's selected destinations (serial destinations
    // through a modem when ModemModeEnable is 1) and locks the close item; true when workers
    // started. An empty receive or send folder starts nothing and logs why (7004, 7031).
    bool StartListening();
    void StopListening();
    // The closing-after-communication flag: read and cleared by ConfirmLeaveComm.
    bool TakeClosingAfterComm();
    bool IsClosingAfterComm() const { return closing_after_comm_; }
    void SetClosingAfterComm(bool on) { closing_after_comm_ = on; }
    // Back to the launcher.
    void Top();

    // Unlocks the close item when listening has ended.
    void OnCommState(int value) override;

  protected:
    // The controller's hooks for the full screen: a communication in listening mode has ended
    // (2074), a transfer error notice (2038).
    virtual void OnSessionEnded() {}
    virtual void OnTransferNotice(const QString& /*text*/) {}

  private:
    class ScreenController;  // the controller with this screen's hooks
    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    std::unique_ptr<ScreenController> controller_;
    bool closing_after_comm_ = false;
};

// Screens 4 and 5: automatic setting `index` (0 or 1). Created disabled; runs its schedule
// while hidden.
class CAutoScreenModel : public IScreen {
  public:
    CAutoScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoScreenModel() override;

    int index() const { return index_; }
    CFileTransManagerBase* Controller() override;
    CAutoController& controller();
    // The connect test: the screen's checks (none without a user), the save question 7001
    // when the settings are modified (Yes without a user; No starts nothing, Yes must save),
    // then the setting's command list on its selected destinations with auto-execute. True
    // when a run with workers started; its end reaches the view (OnAutoRunEnded).
    bool StartRun();
    void Top();
    // The save step of the connect test: collect and write the settings file.
    virtual bool Save();

  protected:
    // The controller's hooks for the full screen: a run ended with no worker left, after the
    // remote side was told (2036); a transfer error notice (2038).
    virtual void OnRunEnded() {}
    virtual void OnTransferNotice(const QString& /*text*/) {}

  private:
    class ScreenController;  // the controller with this screen's hooks
    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    int index_;
    std::unique_ptr<ScreenController> controller_;
};

// Screen 2.
class CManualScreenModel : public IScreen {
  public:
    CManualScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view);
    ~CManualScreenModel() override;

    CFileTransManagerBase* Controller() override;
    CManualController& controller();
    void Top();
    // Keeps the screen's state in the manual block.
    void OnViewDestroy() override;

  protected:
    // For the full screen, whose controller carries its hooks.
    CManualScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view,
                       std::unique_ptr<CManualController> controller);

  private:
    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    std::unique_ptr<CManualController> controller_;
};

}  // namespace hxr::transfer
