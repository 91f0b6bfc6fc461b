#pragma once
// TControl: the object of a control window. Bound to a control of its
// parent's layout by id (the common case), it takes over the widget the
// layout made when the parent's window is created; made with a position of
// its own, it makes its widget itself. Either way it is created together with
// its parent's window.

#include "platform/base/dialogresource.h"
#include "platform/ui/window.h"

#include <QPointer>
#include <QWidget>

class TControl : public TWindow {
public:
    // Bound to layout control resourceId of the parent.
    TControl(TWindow* parent, int resourceId);
    // Made by itself at x, y with size w by h pixels in the parent's client area.
    TControl(TWindow* parent, int id, const std::string& title, int x, int y, int w, int h);

    bool Create() override;

protected:
    // The kind of widget a control made by itself gets.
    virtual platform::ControlKind kind() const = 0;
    QWidget* createWidget(QWidget* parentWidget) override;

    template <class W> W* widgetAs() const { return qobject_cast<W*>(GetHandle()); }

private:
    bool fromLayout_;
};
