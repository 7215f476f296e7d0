// The transfer progress window. ProgressDialog keeps what the window shows and decides what to
// do with each progress record; the window itself is a ProgressView made by the registered
// factory. Without one (the library and the agents never link a toolkit) the view does nothing,
// so the agents can always call the dialog. A toolkit plug-in registers its factory, either
// directly with SetProgressViewFactory or when LoadProgressPlugin loads it; OpenWindow loads it
// for a dialog that already exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "linkengine/session/progress_plugin.h"
#include "linkengine/session/records.h"

// Texts of the window (base numbers; the language offset selects the version).
inline constexpr int kTextProgressCaption = 207;
inline constexpr int kTextReceiving = 208;
inline constexpr int kTextSending = 209;
inline constexpr int kTextSaving = 210;
// The dialog's number (base; plus the language offset).
inline constexpr int kProgressDialogId = 113;
// Longest state text kept, in characters.
inline constexpr size_t kMaxStateChars = 20;

// The window operations the dialog needs. Calls come from the agent's window thread; a toolkit
// backend with a GUI thread of its own passes them on without waiting for it, so a transfer never
// waits on the window. The view reports the user's actions from its own thread.
class ProgressView {
  public:
    virtual ~ProgressView() = default;
    virtual void MinimizeAndHide() = 0;
    // Ticks "always on top" and makes the window top-most (or not).
    virtual void SetTopMost(bool on) = 0;
    virtual void ShowPortLabel(bool shown) = 0;
    virtual void SetPortLabel(std::string_view text) = 0;
    virtual bool IsMinimized() = 0;
    virtual void SetCaption(std::string_view text) = 0;
    virtual void SetStateLabel(std::string_view text) = 0;
    virtual void SetFileName(std::string_view text) = 0;
    virtual void SetByteCount(std::string_view text) = 0;
    virtual void SetBar(int percent) = 0;  // 0 ... 100
    virtual void ShowWindow() = 0;
    // Brings the window to the foreground and gives it the focus.
    virtual void BringToFront() = 0;
    virtual void HideWindow() = 0;
    virtual void Repaint() = 0;
};

// The view that does nothing (no toolkit loaded).
class NullProgressView final : public ProgressView {
  public:
    void MinimizeAndHide() override {}
    void SetTopMost(bool) override {}
    void ShowPortLabel(bool) override {}
    void SetPortLabel(std::string_view) override {}
    bool IsMinimized() override { return false; }
    void SetCaption(std::string_view) override {}
    void SetStateLabel(std::string_view) override {}
    void SetFileName(std::string_view) override {}
    void SetByteCount(std::string_view) override {}
    void SetBar(int) override {}
    void ShowWindow() override {}
    void BringToFront() override {}
    void HideWindow() override {}
    void Repaint() override {}
};

class ProgressDialog;

// Makes the view of one dialog (not shown yet), or null to fall back to the null view. The view
// reports the user's actions back through owner.OnClosed / OnMinimized / OnRestored.
using ProgressViewFactory = std::unique_ptr<ProgressView> (*)(ProgressDialog& owner);

// The process-wide factory of new dialogs; null returns to the null view.
void SetProgressViewFactory(ProgressViewFactory factory);
ProgressViewFactory GetProgressViewFactory();

class ProgressDialog {
  public:
    // Makes the window (language version of dialog 113) through the registered factory; hidden.
    ProgressDialog();
    // Uses the given view (tests, or a caller with its own window).
    explicit ProgressDialog(std::unique_ptr<ProgressView> view);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // For a caller that wants the window: loads the plug-in (once per process, only with a
    // display) and, while this dialog still has the null view, gives it the real one with the
    // port name already set. The result says what happened and, on failure, why.
    PluginLoadResult OpenWindow();

    // Top byte 'I': minimised and hidden; 'T': always on top. The port label is shown only when
    // the low 16 bits are 'S'.
    void SetInitMode(int mode);
    void SetPortName(const char* text);
    // Status 0 sending, 1 receiving, 2 saving; any other status hides the window.
    void ShowProgress(const HXCOMM_TransProgress& p);
    void Show();
    void Hide();

    bool IsShown() const { return shown_.load(); }
    std::string StateText() const;

    // Called by the view: the window was closed (it hides), minimised or restored.
    void OnClosed();
    void OnMinimized();
    void OnRestored();

  private:
    void ShowLocked();
    void HideLocked();

    // Guards view_ and port_name_: the view's reports arrive on its own thread, and the view is
    // swapped by OpenWindow and taken away by the destructor. Recursive: a view may also report
    // an action from inside one of its calls, on the calling thread.
    mutable std::recursive_mutex view_lock_;
    std::unique_ptr<ProgressView> view_;
    bool null_view_ = true;
    std::string port_name_;
    mutable std::mutex state_lock_;
    std::string state_text_;  // the last state label; the caption while minimised
    std::atomic<bool> shown_{false};
};
