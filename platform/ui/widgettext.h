#pragma once
// The text of a widget as Win32 sees a window's text: the caption of a
// window, the text of a control (edit contents, button or static text, the
// edit field of a combo box).

#include "platform/ui/qttext.h"

#include <QWidget>

#include <string>

namespace platform {

std::string widgetText(const QWidget& widget);
void setWidgetText(QWidget& widget, const std::string& text);

} // namespace platform
