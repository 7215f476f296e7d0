#include "transfer/screens/shell/screen_widgets.h"

#include <functional>

#include "transfer/screens/auto/auto_screen.h"
#include "transfer/screens/listen/listen_screen.h"
#include "transfer/screens/logview/log_view_screen.h"
#include "transfer/screens/manual/manual_screen.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer/screens/model/log_view_model.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/sys_param_model.h"
#include "transfer/screens/settings/sys_param_screen.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer/screens/shell/placeholder_screen.h"

namespace hxr::transfer {
namespace {

// Dialog and background picture of each screen.
struct ScreenFace {
    int dialog;
    int art;
};
constexpr ScreenFace kFaces[CHxrTransferView::kScreenCount] = {
    {130, 196}, {131, 150}, {133, 152}, {134, 153}, {135, 154}, {135, 155}, {177, 175}};

std::function<void()> TopOf(CHxrTransferView& view, int screen) {
    switch (screen) {
        case kScreenManual:
            return [&view] { view.manual().Top(); };
        case kScreenListen:
            return [&view] { view.listen().Top(); };
        case kScreenAuto1:
        case kScreenAuto2:
            return [&view, index = screen - kScreenAuto1] { view.automatic(index).Top(); };
        default:
            return [&view, screen] {
                if (auto* placeholder = dynamic_cast<CPlaceholderScreen*>(view.Screen(screen))) {
                    placeholder->Top();
                }
            };
    }
}

}  // namespace

QRect TopButtonPlace(int screen) {
    switch (screen) {
        case kScreenLauncher:
            return {};
        case kScreenAuto1:
        case kScreenAuto2:
            return {690, 3, 85, 32};  // the automatic screens' buttons are taller
        default:
            return {690, 3, 85, 27};
    }
}

ScreenWidgets MakeScreenWidgets(CHxrTransferView& view, QWidget* parent) {
    ScreenWidgets widgets{};
    widgets[kScreenLauncher] = new CLauncherScreen(view.launcher(), view, parent);
    widgets[kScreenListen] =
        new CListenCommDlg(static_cast<CListenCommModel&>(view.listen()), view, parent);
    widgets[kScreenManual] =
        new CManualCommDlg(static_cast<CManualTransferModel&>(view.manual()), view, parent);
    widgets[kScreenLogView] =
        new CLogViewDlg(static_cast<CLogViewModel&>(*view.Screen(kScreenLogView)), view, parent);
    widgets[kScreenSystemSettings] = new CSysParamDlg(
        static_cast<CSysParamModel&>(*view.Screen(kScreenSystemSettings)), view, parent);
    for (int index : {0, 1}) {
        widgets[kScreenAuto1 + index] =
            new CAutoCommDlg(static_cast<CAutoCommModel&>(view.automatic(index)), view, parent);
    }
    for (int screen = kScreenSystemSettings; screen < CHxrTransferView::kScreenCount; ++screen) {
        if (widgets[screen] != nullptr) continue;
        widgets[screen] =
            new CPlaceholderScreenWidget(kFaces[screen].dialog, kFaces[screen].art,
                                         TopButtonPlace(screen), TopOf(view, screen), parent);
    }
    return widgets;
}

}  // namespace hxr::transfer
