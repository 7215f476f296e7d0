// The widgets of the view's seven screens, in the view's order, over its screen models. Screens
// whose own widgets are not built yet are placeholders with their Top button.
#pragma once

#include <QRect>
#include <array>

#include "transfer/screens/model/transfer_view.h"

class QWidget;

namespace hxr::transfer {

using ScreenWidgets = std::array<QWidget*, CHxrTransferView::kScreenCount>;

// Where each screen has its Top button (1050); the launcher has none (an empty rectangle).
QRect TopButtonPlace(int screen);

// The view has been started (its screen models exist). The widgets are children of `parent`.
ScreenWidgets MakeScreenWidgets(CHxrTransferView& view, QWidget* parent);

}  // namespace hxr::transfer
