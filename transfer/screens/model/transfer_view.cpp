// The view's start, its screens, the communication mode and state messages, and its end.
#include "transfer/screens/model/transfer_view.h"

#include <QMetaObject>
#include <ctime>

#include "transfer/core/comm_log_writer.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer/screens/model/log_view_model.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/sys_param_model.h"

namespace hxr::transfer {

CHxrTransferView::CHxrTransferView(CHxrTransferDoc& doc, IShellFace& face, QObject* parent)
    : CommLogSink(parent), doc_(doc), face_(face) {}

// The order matters: the scheduler stops first, the screens store their state before SaveSection
// writes it, the log writer lets go of the view, and leftover workers end last, while screens_
// still exists. A view that was never started has no scheduler or screens and returns at once.
CHxrTransferView::~CHxrTransferView() {
    // From here on IsAvailable and StartAutoRun refuse.
    destroyed_ = true;
    if (!started_) return;
    scheduler_->Stop();
    for (const auto& screen : screens_) {
        if (screen) screen->OnViewDestroy();
    }
    (void)doc_.SaveSection(CManualCommParam::kSection);
    if (log_ != nullptr) {
        log_->SetMainView(nullptr);
        if (current_ == kScreenLogView) log_->SetLogView(nullptr);
    }
    remote_->Shutdown();
    // A close that gave up waiting left workers behind: they must not outlive their screens.
    ForceEndControllers();
}

// Without a link remote_ points to the built-in null object, so it is never null and its users
// need no check.
void CHxrTransferView::SetRemoteLink(IRemoteLink* link) {
    remote_ = link != nullptr ? link : &null_remote_;
}

void CHxrTransferView::SetLogWriter(CommLogWriter* log) {
    log_ = log;
}

// A second call does nothing. The settings are loaded first because the screens, the scheduler and
// the AutoStartup test below are built on the document.
void CHxrTransferView::Start(const ParamLoadOptions& options) {
    if (started_) return;
    (void)doc_.Load(options);
    screens_[kScreenLauncher] = std::make_unique<CLauncherModel>(*this);
    screens_[kScreenSystemSettings] = std::make_unique<CSysParamModel>(doc_, *this);
    screens_[kScreenManual] = std::make_unique<CManualTransferModel>(doc_, *this);
    screens_[kScreenListen] = std::make_unique<CListenCommModel>(doc_, *this);
    screens_[kScreenAuto1] = std::make_unique<CAutoCommModel>(doc_, *this, 0);
    screens_[kScreenAuto2] = std::make_unique<CAutoCommModel>(doc_, *this, 1);
    screens_[kScreenLogView] = std::make_unique<CLogViewModel>(*this);
    schedule_settings_ = std::make_unique<AutoCommScheduleSettings>(doc_.data().auto_comm);
    // The starter takes the controllers of both automatic screens, so these must exist by now. On
    // destruction the members go in reverse order, scheduler and starter before the screens.
    starter_ =
        std::make_unique<AutoRunStarter>(automatic(0).controller(), automatic(1).controller());
    scheduler_ = std::make_unique<CAutoScheduler>(
        *schedule_settings_, *this, *starter_,
        clock_ ? clock_ : CAutoScheduler::Clock([] { return std::time(nullptr); }));
    for (int i = 0; i < CAutoScheduler::kSettingCount; ++i) scheduler_->ComputeNextRun(i);
    // Set once the screens and the scheduler exist and before listening can start: until then
    // GetCommMode reports idle and SetCloseLock does nothing.
    started_ = true;
    // Each run takes the name-resolution port (DefNIPort) from the system settings it copies.
    remote_->OpenListeners();
    if (log_ != nullptr) log_->SetMainView(this);
    ShowScreen(kScreenLauncher);
    if (doc_.data().listen.auto_startup == 1) listen().StartListening();
    scheduler_->Start();
}

IScreen* CHxrTransferView::Screen(int index) const {
    if (index < 0 || index >= kScreenCount) return nullptr;
    return screens_[static_cast<size_t>(index)].get();
}

CLauncherModel& CHxrTransferView::launcher() const {
    return static_cast<CLauncherModel&>(*screens_[kScreenLauncher]);
}

CListenScreenModel& CHxrTransferView::listen() const {
    return static_cast<CListenScreenModel&>(*screens_[kScreenListen]);
}

// Any index but 0 gives the second screen; StartAutoRun checks the range before it calls this.
CAutoScreenModel& CHxrTransferView::automatic(int index) const {
    return static_cast<CAutoScreenModel&>(*screens_[index == 0 ? kScreenAuto1 : kScreenAuto2]);
}

CManualScreenModel& CHxrTransferView::manual() const {
    return static_cast<CManualScreenModel&>(*screens_[kScreenManual]);
}

// The old screen is told to hide before the new one shows, and current_ still names the old one
// during both calls. The first switch comes from -1, for which Screen returns null, so nothing is
// hidden. Showing the visible screen again runs OnHide and then OnShow on it.
void CHxrTransferView::ShowScreen(int index) {
    IScreen* next = Screen(index);
    if (next == nullptr) return;
    const int previous = current_;
    if (IScreen* shown = Screen(previous)) {
        shown->OnHide();
        if (previous == kScreenLogView && log_ != nullptr) log_->SetLogView(nullptr);
    }
    next->OnShow();
    current_ = index;
    face_.SwitchScreen(previous, index);
    emit screenShown(index);
}

// The first activity with workers wins, in the order listening, automatic 1, automatic 2, manual:
// with listening and a manual transfer both running the answer is kCommListening.
int CHxrTransferView::GetCommMode() const {
    if (!started_) return kCommIdle;
    if (listen().controller().HasWorkers()) return kCommListening;
    if (automatic(0).controller().HasWorkers()) return kCommAuto1;
    if (automatic(1).controller().HasWorkers()) return kCommAuto2;
    if (manual().controller().HasWorkers()) return kCommManual;
    return kCommIdle;
}

void CHxrTransferView::PostCommState(int mode) {
    // Dropped with the view when it is gone before the message is served.
    QMetaObject::invokeMethod(
        this, [this, mode] { OnCommState(mode); }, Qt::QueuedConnection);
}

// Before Start there are no screens, so only the signal goes out. The loop begins one past the
// launcher, which has already had the message.
void CHxrTransferView::OnCommState(int value) {
    if (started_) {
        launcher().OnCommState(value);
        for (int i = kScreenLauncher + 1; i < kScreenCount; ++i) {
            if (IScreen* screen = Screen(i)) screen->OnCommState(value);
        }
    }
    emit commStateChanged(value);
}

// Asks Idle, not HasWorkers, so it can be true while GetCommMode says idle; ConfirmStopAll relies
// on that difference.
bool CHxrTransferView::AnyWorkers() const {
    if (!started_) return false;
    for (const auto& screen : screens_) {
        CFileTransManagerBase* c = screen ? screen->Controller() : nullptr;
        if (c != nullptr && !c->Idle()) return true;
    }
    return false;
}

void CHxrTransferView::ForceEndControllers() {
    for (const auto& screen : screens_) {
        CFileTransManagerBase* c = screen ? screen->Controller() : nullptr;
        if (c != nullptr && !c->Idle()) c->ForceEnd();
    }
}

bool CHxrTransferView::ValidateCurrentScreen() {
    IScreen* screen = Screen(current_);
    return screen == nullptr || screen->Validate();
}

void CHxrTransferView::CollectCurrentScreen() {
    if (IScreen* screen = Screen(current_)) screen->Collect();
}

// Says yes only when nothing communicates and the launcher or the log view is showing, so not
// while the user is on a settings or transfer screen.
bool CHxrTransferView::IsAvailable() {
    return started_ && !destroyed_ && GetCommMode() == kCommIdle &&
           (current_ == kScreenLauncher || current_ == kScreenLogView);
}

bool CHxrTransferView::StartAutoRun(int index) {
    if (!started_ || destroyed_ || (index != 0 && index != 1)) return false;
    return automatic(index).StartRun();
}

void CHxrTransferView::OnAutoRunEnded(int index) {
    remote_->OnRunEnded(index);
}

bool CHxrTransferView::RunUnitRegistration(int mode) {
    if (!registration_) return false;
    doc_.RaisePopup();
    const bool ok = registration_(mode);
    doc_.LowerPopup();
    if (!ok) return false;
    // These screens work on the blocks whose destination lists a registration replaces; after a
    // cancel, or with no dialog set, nothing is reloaded.
    for (int screen : {kScreenListen, kScreenManual, kScreenAuto1, kScreenAuto2}) {
        if (IScreen* s = Screen(screen)) s->ReloadDestinations();
    }
    return true;
}

void CHxrTransferView::OnLogEntry(const CommLogEntry& entry) {
    remote_->EchoLine(FormatEchoLine(entry));
}

}  // namespace hxr::transfer
