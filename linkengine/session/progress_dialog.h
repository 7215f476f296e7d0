// The transfer progress window. ProgressDialog keeps what the window shows and decides what to
// do with each progress record; the window itself is a ProgressView made by the registered
// factory. Without one (the library and the agents never link a toolkit) the view does nothing,
// so the agents can always call the dialog. A toolkit plug-in registers its factory, either
// directly with SetProgressViewFactory or when LoadProgressPlugin loads it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

// The window operations the dialog needs. A toolkit backend may run them on its own GUI thread
// (calls come from the agent's relay thread); each returns when done.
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

// Entry point a plug-in module exports: registers its factory and returns non-zero on success.
using ProgressPluginInit = int (*)();
inline constexpr const char* kProgressPluginEntry = "hxr_progress_plugin_init";
// Loads the module at path (kept loaded for the process) and calls its entry point. False when
// it cannot be loaded, lacks the entry point, or the entry point refuses.
bool LoadProgressPlugin(const char* path);

class ProgressDialog {
  public:
    // Makes the window (language version of dialog 113) through the registered factory; hidden.
    ProgressDialog();
    // Uses the given view (tests, or a caller with its own window).
    explicit ProgressDialog(std::unique_ptr<ProgressView> view);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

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
    std::unique_ptr<ProgressView> view_;
    mutable std::mutex state_lock_;
    std::string state_text_;  // the last state label; the caption while minimised
    std::atomic<bool> shown_{false};
};
