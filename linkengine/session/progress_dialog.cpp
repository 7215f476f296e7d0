#include "linkengine/session/progress_dialog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

#include "linkengine/session/language.h"

namespace {

std::atomic<ProgressViewFactory> g_factory{nullptr};

// Cuts a UTF-8 text to at most max characters (never inside a character).
std::string CutChars(const char* text, size_t max) {
    std::string out;
    if (!text) return out;
    size_t chars = 0;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if ((c & 0xC0) != 0x80 && chars++ == max) break;
        out.push_back(*p);
    }
    return out;
}

int StateTextId(int32_t status) {
    switch (status) {
        case 0:
            return kTextSending;
        case 1:
            return kTextReceiving;
        case 2:
            return kTextSaving;
        default:
            return 0;
    }
}

std::string Text(int base) {
    const char* t = hxr::LibraryTextFor(base);
    return t ? t : "";
}

}  // namespace

void SetProgressViewFactory(ProgressViewFactory factory) {
    g_factory.store(factory);
}

ProgressViewFactory GetProgressViewFactory() {
    return g_factory.load();
}

ProgressDialog::ProgressDialog() {
    if (ProgressViewFactory factory = g_factory.load()) view_ = factory(*this);
    null_view_ = !view_;
    if (!view_) view_ = std::make_unique<NullProgressView>();
}

ProgressDialog::ProgressDialog(std::unique_ptr<ProgressView> view) : view_(std::move(view)) {
    null_view_ = !view_;
    if (!view_) view_ = std::make_unique<NullProgressView>();
}

ProgressDialog::~ProgressDialog() {
    // The view is destroyed outside the lock: a report it is delivering meanwhile then finds the
    // null view here instead of one being destroyed.
    std::unique_ptr<ProgressView> view;
    {
        std::lock_guard<std::recursive_mutex> hold(view_lock_);
        view = std::exchange(view_, std::make_unique<NullProgressView>());
    }
}

PluginLoadResult ProgressDialog::OpenWindow() {
    const PluginLoadResult r = LoadProgressWindowPlugin();
    if (r.state != PluginLoad::kLoaded) return r;
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    ProgressViewFactory factory = g_factory.load();
    if (!null_view_ || !factory) return r;
    if (std::unique_ptr<ProgressView> view = factory(*this)) {
        view->SetPortLabel(port_name_);
        view_ = std::move(view);
        null_view_ = false;
    }
    return r;
}

void ProgressDialog::SetInitMode(int mode) {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    const auto bits = static_cast<uint32_t>(mode);
    const auto top = static_cast<unsigned char>(bits >> 24);
    if (top == 'I') {
        view_->MinimizeAndHide();
    } else if (top == 'T') {
        view_->SetTopMost(true);
    }
    view_->ShowPortLabel((bits & 0xFFFF) == 'S');
}

void ProgressDialog::SetPortName(const char* text) {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    port_name_ = text ? text : "";
    view_->SetPortLabel(port_name_);
}

void ProgressDialog::ShowProgress(const HXCOMM_TransProgress& p) {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    const int id = StateTextId(p.status);
    if (id == 0) {
        HideLocked();
        return;
    }
    const std::string state = CutChars(Text(id).c_str(), kMaxStateChars);
    {
        std::lock_guard<std::mutex> state_hold(state_lock_);
        state_text_ = state;
    }
    if (view_->IsMinimized()) {
        ShowLocked();
        view_->SetCaption(state);
        return;
    }
    view_->SetStateLabel(state);
    view_->SetFileName(std::string(p.filename, strnlen(p.filename, sizeof p.filename)));
    if (p.filesize != 0) {
        char count[48];
        std::snprintf(count, sizeof count, "%" PRIu64 "/%" PRIu64, p.trans_size, p.filesize);
        view_->SetByteCount(count);
        // 128-bit product: done * 100 must not wrap for sizes near 2^64.
        const auto percent = static_cast<unsigned __int128>(p.trans_size) * 100 / p.filesize;
        view_->SetBar(static_cast<int>(std::min<unsigned __int128>(percent, 100)));
    } else {
        view_->SetByteCount("");
    }
    ShowLocked();
    view_->Repaint();
}

void ProgressDialog::Show() {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    ShowLocked();
}

void ProgressDialog::Hide() {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    HideLocked();
}

void ProgressDialog::ShowLocked() {
    if (shown_.exchange(true)) return;
    view_->ShowWindow();
    if (view_->IsMinimized()) return;
    view_->SetCaption(Text(kTextProgressCaption));
    view_->BringToFront();
}

void ProgressDialog::HideLocked() {
    if (shown_.exchange(false)) view_->HideWindow();
}

std::string ProgressDialog::StateText() const {
    std::lock_guard<std::mutex> hold(state_lock_);
    return state_text_;
}

void ProgressDialog::OnClosed() {
    Hide();
}

void ProgressDialog::OnMinimized() {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    view_->SetCaption(StateText());
}

void ProgressDialog::OnRestored() {
    std::lock_guard<std::recursive_mutex> hold(view_lock_);
    view_->SetCaption(Text(kTextProgressCaption));
}
