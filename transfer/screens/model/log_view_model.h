// The communication log view (screen 6) without its widgets: the table of log entries in the
// simple or detailed mode, filled from the log file's tail when the screen is shown or the mode
// changes, then kept up to date with every new entry the log writer hands over. The widget shows
// the rows and follows the signals.
#pragma once

#include <QList>
#include <functional>

#include "transfer/core/comm_log_sink.h"
#include "transfer/screens/model/screen.h"

namespace hxr::transfer {

class CHxrTransferView;
class CommLogWriter;

class CLogViewModel : public CommLogSink, public IScreen {
    Q_OBJECT

  public:
    enum Mode { kSimple = 0, kDetailed = 1 };
    // The live table keeps no more rows than this after an entry arrives.
    static constexpr int kMaxLiveRows = 300;

    // The view outlives the model; the log writer is the view's.
    explicit CLogViewModel(CHxrTransferView& view);
    ~CLogViewModel() override;

    // Shows and hides the wait cursor around a reload (the widget sets it).
    using WaitCursor = std::function<void(bool on)>;
    void SetWaitCursor(WaitCursor cursor) { wait_cursor_ = std::move(cursor); }

    // IScreen: a reload, which attaches the screen to the log writer. The view detaches it
    // when another screen is shown.
    void OnShow() override { Reload(); }

    int mode() const { return mode_; }
    // A click on radio 1179 (simple) or 1180 (detailed): the mode, then a reload.
    void OnModeRadio(int mode);
    // Empties the table, fills it from the log file's tail in file order (only the simple
    // entries in the simple mode) and attaches the screen to the writer, in one step under the
    // writer's lock: every line written afterwards arrives as a new entry, none twice.
    void Reload();
    // Top (1050): back to the launcher, no question.
    void OnTopButton();

    const QList<CommLogEntry>& rows() const { return rows_; }

    // CommLogSink: a new entry (the writer's 2225): ignored in the simple mode when detailed;
    // appended otherwise, and past kMaxLiveRows the first row goes.
    void OnLogEntry(const CommLogEntry& entry) override;

  signals:
    // The table was filled anew.
    void reloaded();
    // `entry` was appended as the last row; when `dropped_first`, the first row went before.
    void appended(const CommLogEntry& entry, bool dropped_first);

  private:
    bool Shows(const CommLogEntry& entry) const;

    CHxrTransferView& view_;
    WaitCursor wait_cursor_;
    QList<CommLogEntry> rows_;
    int mode_ = kSimple;
};

}  // namespace hxr::transfer
