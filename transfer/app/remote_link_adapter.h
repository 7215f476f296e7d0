// The view's remote-control object over the socket controller of the remote-control and
// log-echo services. The controller is made when the view opens the listeners, after it has
// loaded the settings (the allowed peers and the bind address are read then). Before that and
// after Shutdown nothing is served and every call does nothing.
#pragma once

#include <memory>

#include "transfer/core/param_data.h"
#include "transfer/remote/remote_view.h"
#include "transfer/remote/socket_controller.h"
#include "transfer/screens/model/remote_link.h"

namespace hxr::transfer::app {

class RemoteLinkAdapter final : public IRemoteLink {
  public:
    // `params` and `view` outlive the adapter, or the adapter is shut down first.
    RemoteLinkAdapter(const CParamData& params, remote::IRemoteView* view);
    ~RemoteLinkAdapter() override;

    void OpenListeners() override;
    void CloseListeners(int kind, int index) override;
    void OpenListener(int kind, int index) override;
    void EchoLine(const QString& text) override;
    void OnRunEnded(int index) override;
    void Shutdown() override;

    remote::CSocketController* controller() const { return controller_.get(); }

  private:
    const CParamData& params_;
    remote::IRemoteView* view_;
    bool shut_down_ = false;
    std::unique_ptr<remote::CSocketController> controller_;
};

}  // namespace hxr::transfer::app
