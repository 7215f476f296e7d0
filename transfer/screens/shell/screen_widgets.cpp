/*
 * Creates one widget per screen and puts it in the slot of the view's screen index, so callers can
 * use that index directly. Each widget gets its own model and the view.
 */
#include "transfer/screens/shell/screen_widgets.h"

#include "transfer/screens/auto/auto_screen.h"
#include "transfer/screens/listen/listen_screen.h"
#include "transfer/screens/logview/log_view_screen.h"
#include "transfer/screens/manual/manual_screen.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer/screens/model/log_view_model.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/sys_param_model.h"
#include "transfer/screens/settings/sys_param_screen.h"
#include "transfer/screens/shell/launcher_screen.h"

namespace hxr::transfer {

// The casts to the concrete models are unchecked: the view must hold exactly these model types at
// these indices, or the widgets would work on the wrong object. The raw pointers in the array do
// not own the widgets; the parent does.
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
    // The two automatic screens share one widget class and sit in neighbouring slots: index 1
    // fills kScreenAuto1 + 1.
    for (int index : {0, 1}) {
        widgets[kScreenAuto1 + index] =
            new CAutoCommDlg(static_cast<CAutoCommModel&>(view.automatic(index)), view, parent);
    }
    return widgets;
}

}  // namespace hxr::transfer
