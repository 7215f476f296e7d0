#include "linkengine/session/progress_dialog.h"

#include <dlfcn.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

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

bool LoadProgressPlugin(const char* path) {
    if (!path || !*path) return false;
    // Kept loaded for the rest of the process: the views it makes live in it.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) return false;
    auto init = reinterpret_cast<ProgressPluginInit>(dlsym(module, kProgressPluginEntry));
    if (!init || init() == 0) {
        dlclose(module);
        return false;
    }
    return true;
}

ProgressDialog::ProgressDialog() {
    if (ProgressViewFactory factory = g_factory.load()) view_ = factory(*this);
    if (!view_) view_ = std::make_unique<NullProgressView>();
}

ProgressDialog::ProgressDialog(std::unique_ptr<ProgressView> view) : view_(std::move(view)) {
    if (!view_) view_ = std::make_unique<NullProgressView>();
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::SetInitMode(int mode) {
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
    view_->SetPortLabel(text ? text : "");
}

void ProgressDialog::ShowProgress(const HXCOMM_TransProgress& p) {
    const int id = StateTextId(p.status);
    if (id == 0) {
        Hide();
        return;
    }
    const std::string state = CutChars(Text(id).c_str(), kMaxStateChars);
    {
        std::lock_guard<std::mutex> hold(state_lock_);
        state_text_ = state;
    }
    if (view_->IsMinimized()) {
        Show();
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
    Show();
    view_->Repaint();
}

void ProgressDialog::Show() {
    if (shown_.exchange(true)) return;
    view_->ShowWindow();
    if (view_->IsMinimized()) return;
    view_->SetCaption(Text(kTextProgressCaption));
    view_->BringToFront();
}

void ProgressDialog::Hide() {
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
    view_->SetCaption(StateText());
}

void ProgressDialog::OnRestored() {
    view_->SetCaption(Text(kTextProgressCaption));
}
