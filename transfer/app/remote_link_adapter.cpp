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

void RemoteLinkAdapter::OpenListener(int kind, int index) {
    if (!controller_) return;
    int port = 0;
    if (kind == remote::kKindEchoLog) {
        if (params_.system_param.echo_log != 1) return;
        port = params_.system_param.echo_log_port;
    } else {
        if (index < 0 || index > 1 || params_.auto_comm[index].remote_start != 1) return;
        port = params_.auto_comm[index].listen_port;
    }
    // A port that cannot open is logged by the controller.
    if (!controller_->Serves(kind, index, port)) (void)controller_->OpenListener(port, kind, index);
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
