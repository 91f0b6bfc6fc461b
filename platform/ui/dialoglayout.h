#pragma once
// Makes the Qt widgets of layout controls (platform/base/dialogresource.h)
// and connects what the user does with them to the notifications their parent
// window receives. Only user actions notify: changes made by the program go
// through the control objects, which send nothing.

#include "platform/base/dialogresource.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class TWindow;

namespace platform {

using NotifyFn = std::function<void(int id, int code)>;

// Delivers a control's notification to the window object behind parent, as
// long as that object still has its window.
NotifyFn notifierFor(QWidget* parent);

// One control, placed at rect (pixels) in parent.
QWidget* makeControlWidget(const ControlResource& control, const TRect& rect, QWidget* parent, const NotifyFn& notify);

// The widgets of a layout's controls with their ids, in the layout's order.
using LayoutControls = std::vector<std::pair<int, QWidget*>>;

// Every control of the layout, placed in dialog.
LayoutControls makeLayoutControls(const DialogResource& layout, QWidget& dialog);

// The widget bound to control id: the first of the layout's controls with that
// id, or nullptr.
QWidget* findLayoutControl(const LayoutControls& controls, int id);

} // namespace platform
