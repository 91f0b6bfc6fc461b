#pragma once
// The text of a widget as Win32 sees a window's text: the caption of a
// window, the text of a control (edit contents, button or static text, the
// edit field of a combo box).

#include <QWidget>

#include <string>

namespace platform {

std::string widgetText(const QWidget& widget);
void setWidgetText(QWidget& widget, const std::string& text);

inline QString toQt(const std::string& s) { return QString::fromStdString(s); }
inline std::string fromQt(const QString& s) { return s.toStdString(); }

} // namespace platform
