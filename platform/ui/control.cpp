/*
 * Implements the two ways a control gets its widget. A layout-bound control takes the widget its
 * parent's layout made for Attr.Id and then runs SetupWindow; a self-made control goes through
 * TWindow::Create, which uses createWidget. Both constructors mark the object auto-created and a
 * child window.
 */
#include "platform/ui/control.h"

#include "platform/ui/dialoglayout.h"

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent), fromLayout_(true)
{
    Attr.Id = resourceId;
    SetFlag(wfAutoCreate);
    setChildWindow(true);
}

TControl::TControl(TWindow* parent, int id, const std::string& title, int x, int y, int w, int h)
    : TWindow(parent, title), fromLayout_(false)
{
    Attr = {id, x, y, w, h};
    SetFlag(wfAutoCreate);
    setChildWindow(true);
}

bool TControl::Create()
{
    if (!fromLayout_)
        return TWindow::Create();
    // An attached control reports success without running SetupWindow a second time.
    if (IsWindow())
        return true;
    QWidget* widget = GetParent() ? GetParent()->layoutControl(Attr.Id) : nullptr;
    // With no parent, or no layout control under this id, Create returns false and attaches
    // nothing.
    if (!widget)
        return false;
    attachWidget(widget);
    SetupWindow();
    return true;
}

QWidget* TControl::createWidget(QWidget* parentWidget)
{
    platform::ControlResource description;
    description.id = Attr.Id;
    description.kind = kind();
    description.text = GetWindowText();
    TRect rect(TPoint(Attr.X, Attr.Y), TSize(Attr.W, Attr.H));
    // Needs a parent: its widget receives the notifications. The widget starts with the current
    // window text at the Attr rectangle.
    return platform::makeControlWidget(description, rect, parentWidget, platform::notifierFor(GetParent()->GetHandle()));
}
