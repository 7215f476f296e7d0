/*
 * Ties the communicating screens to the controllers that do their transfers. Control goes down
 * from a start method, which refuses until its preconditions hold, into the controller. For the
 * listen and automatic screens, events come back up through the nested ScreenController classes,
 * which forward them to virtual hooks that a fuller screen can override. Starting to listen locks
 * the view's close item, and a later communication state releases it once no workers are left.
 */
#include "transfer/screens/model/comm_screen_models.h"

#include <utility>

#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextSaveChanges = 7001;
constexpr int kTextSpecifyReceiveFolder = 7004;
constexpr int kTextSpecifySendFolder = 7031;

}  // namespace

// The listen screen's controller; the full screen hooks its replies here.
class CListenScreenModel::ScreenController : public CListenController {
  public:
    // The screen owns this controller, so the reference outlasts it; it is only stored here, as
    // the screen is still being constructed.
    ScreenController(CParamData& data, CHxrTransferView& view, CListenScreenModel& screen)
        : CListenController(data, &view, view.link_library()), screen_(screen) {}

  protected:
    void OnSessionEnded(int /*notify_id*/) override { screen_.OnSessionEnded(); }
    void OnNotice(const QString& text) override { screen_.OnTransferNotice(text); }

  private:
    CListenScreenModel& screen_;
};

// An automatic screen's controller: the end of a run reaches the view (and the remote side),
// then the screen.
class CAutoScreenModel::ScreenController : public CAutoController {
  public:
    ScreenController(CParamData& data, int index, CHxrTransferView& view, CAutoScreenModel& screen)
        : CAutoController(data, index, &view, view.link_library()), view_(view), screen_(screen) {}

  protected:
    void OnRunEnded() override {
        // The view is told first because the screen's hook may start the next run at once, as the
        // test-mode repeat does; the old run's end would then be reported after the new start.
        view_.OnAutoRunEnded(index());
        screen_.OnRunEnded();
    }
    void OnNotice(const QString& text) override { screen_.OnTransferNotice(text); }

  private:
    CHxrTransferView& view_;
    CAutoScreenModel& screen_;
};

CListenScreenModel::CListenScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view)
    : doc_(doc),
      view_(view),
      controller_(std::make_unique<ScreenController>(doc.data(), view, *this)) {}

// Defined here because the header only declares ScreenController, and unique_ptr needs the full
// class to delete it.
CListenScreenModel::~CListenScreenModel() = default;

CFileTransManagerBase* CListenScreenModel::Controller() {
    return controller_.get();
}

CListenController& CListenScreenModel::controller() {
    return *controller_;
}

bool CListenScreenModel::StartListening() {
    // An empty folder is never served: the terminal's paths would resolve below the root.
    const CListenCommParam& block = doc_.data().listen;
    // The pairs hold pointers, so the folder names are not copied. Receive is tested first, so
    // with both empty only 7004 is logged.
    for (const auto& [folder, text] : {std::pair{&block.recv_dir, kTextSpecifyReceiveFolder},
                                       std::pair{&block.send_dir, kTextSpecifySendFolder}}) {
        if (folder->isEmpty()) {
            LogWrite(kLogSimple, 0, Text(text));
            return false;
        }
    }
    // Fill takes the listen block's selected destinations, serial ones as modem listens when
    // ModemModeEnable is 1.
    if (!controller_->Start()) return false;
    // Locked only after a successful start, so a failed one leaves the close item as it was.
    view_.SetCloseLock(true);
    return true;
}

void CListenScreenModel::StopListening() {
    if (controller_->HasWorkers()) controller_->StopListen();
}

bool CListenScreenModel::TakeClosingAfterComm() {
    const bool was = closing_after_comm_;
    closing_after_comm_ = false;
    return was;
}

void CListenScreenModel::Top() {
    view_.ShowScreen(kScreenLauncher);
}

void CListenScreenModel::OnCommState(int /*value*/) {
    // The state's value does not matter: while one of several workers remains, the lock stays.
    if (!controller_->HasWorkers()) view_.SetCloseLock(false);
}

CAutoScreenModel::CAutoScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc),
      view_(view),
      index_(index),
      controller_(std::make_unique<ScreenController>(doc.data(), index, view, *this)) {}

CAutoScreenModel::~CAutoScreenModel() = default;

CFileTransManagerBase* CAutoScreenModel::Controller() {
    return controller_.get();
}

CAutoController& CAutoScreenModel::controller() {
    return *controller_;
}

bool CAutoScreenModel::StartRun() {
    if (!IsServiceMode() && !Validate()) return false;
    if (doc_.IsModified()) {
        if (MessageBoxService(Text(kTextSaveChanges), kMbYesNo, kIdYes) != kIdYes) return false;
        // Save is virtual: CAutoCommModel runs the checks again, clears the modified flag and
        // applies the listener rule. A failure keeps the run from starting on unsaved settings.
        if (!Save()) return false;
    }
    return controller_->StartRun();
}

bool CAutoScreenModel::Save() {
    // Collect comes first because the file is written from the document, not from the pages.
    Collect();
    return doc_.Save().ok();
}

void CAutoScreenModel::Top() {
    view_.ShowScreen(kScreenLauncher);
}

CManualScreenModel::CManualScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view)
    : doc_(doc),
      view_(view),
      controller_(std::make_unique<CManualController>(doc.data(), &view, view.link_library())) {}

// Takes over the given controller, which must not be null, because controller() dereferences it.
CManualScreenModel::CManualScreenModel(CHxrTransferDoc& doc, CHxrTransferView& view,
                                       std::unique_ptr<CManualController> controller)
    : doc_(doc), view_(view), controller_(std::move(controller)) {}

CManualScreenModel::~CManualScreenModel() = default;

CFileTransManagerBase* CManualScreenModel::Controller() {
    return controller_.get();
}

CManualController& CManualScreenModel::controller() {
    return *controller_;
}

void CManualScreenModel::Top() {
    view_.ShowScreen(kScreenLauncher);
}

void CManualScreenModel::OnViewDestroy() {
    // The manual block already holds what the screen shows (drive, folder); the view writes it.
}

}  // namespace hxr::transfer
