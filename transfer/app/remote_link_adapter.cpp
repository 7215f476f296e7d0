#include "transfer/app/remote_link_adapter.h"

namespace hxr::transfer::app {

RemoteLinkAdapter::RemoteLinkAdapter(const CParamData& params, remote::IRemoteView* view)
    : params_(params), view_(view) {}

RemoteLinkAdapter::~RemoteLinkAdapter() = default;

void RemoteLinkAdapter::OpenListeners() {
    if (shut_down_) return;
    if (!controller_) controller_ = std::make_unique<remote::CSocketController>(params_, view_);
    // A listener that cannot open is logged by the controller; the application runs on.
    (void)controller_->OpenListeners();
}

void RemoteLinkAdapter::CloseListeners(int kind, int index) {
    if (controller_) controller_->CloseListeners(kind, index);
}

void RemoteLinkAdapter::EchoLine(const QString& text) {
    if (controller_) controller_->EchoLine(text);
}

void RemoteLinkAdapter::OnRunEnded(int index) {
    if (controller_) controller_->OnRunEnded(index);
}

void RemoteLinkAdapter::Shutdown() {
    shut_down_ = true;
    controller_.reset();
}

}  // namespace hxr::transfer::app
