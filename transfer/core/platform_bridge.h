// Joins the platform message layer to Qt's event loop on one thread: a socket notifier on the
// thread's queue descriptor serves the messages sent and posted to that thread's platform
// windows (library notifications, worker replies, timers) in their order, from Qt's loop and
// from every nested loop (message boxes, dialogs) alike.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace hxr::transfer {

class PlatformBridge : public QObject {
    Q_OBJECT

  public:
    // Serves the calling thread's queue (made here when missing); the thread needs a Qt loop.
    explicit PlatformBridge(QObject* parent = nullptr);
    ~PlatformBridge() override;

    bool ok() const { return notifier_ != nullptr; }
    // Serves what is waiting now (also what the notifier does).
    void Pump();

  signals:
    // A quit message was posted to this thread's queue (wParam of WM_QUIT).
    void quitPosted(int exit_code);

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace hxr::transfer
