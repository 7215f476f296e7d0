// The widgets of the view's seven screens, in the view's order, over its screen models.
#pragma once

#include <array>

#include "transfer/screens/model/transfer_view.h"

class QWidget;

namespace hxr::transfer {

using ScreenWidgets = std::array<QWidget*, CHxrTransferView::kScreenCount>;

// The view has been started (its screen models exist). The widgets are children of `parent`.
ScreenWidgets MakeScreenWidgets(CHxrTransferView& view, QWidget* parent);

}  // namespace hxr::transfer
