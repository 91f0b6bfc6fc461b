/*
 * Turns the widget's Qt events into the calls its TWindow takes. Mouse events become a button
 * code, Win32-style key flags and a point in widget pixels. Resizes become SIZE_MINIMIZED or
 * SIZE_RESTORED with the new size, and paints pass a QPainter and the rectangle to repaint. Close
 * and key events run through the owner's runHandler. Each handler tests owner_ first, since
 * detach() may have cleared it.
 */
#include "platform/ui/windowwidget.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/keytracker.h"
#include "platform/ui/window.h"
#include "platform/ui/qtgeometry.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

// The flags come from every button held during the event, not only the one that changed; in a
// release, Qt has already dropped the released button from buttons(). For example, a right press
// with Shift held gives MK_RBUTTON | MK_SHIFT. Alt has no flag here.
UINT modKeys(const QMouseEvent& e)
{
    UINT keys = 0;
    if (e.buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (e.buttons() & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (e.buttons() & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (e.modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (e.modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// Rounds Qt's fractional position to whole widget pixels.
TPoint pointOf(const QMouseEvent& e)
{
    QPoint p = e.position().toPoint();
    return TPoint(p.x(), p.y());
}

} // namespace

WindowWidget::WindowWidget(TWindow* owner, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), owner_(owner)
{
    // Without tracking, Qt sends move events only while a button is held; with it, MouseMove also
    // reaches the window while the pointer hovers.
    setMouseTracking(true);
    // A window that paints itself keeps its pixels between paints (it erases
    // itself when asked to), as partial repaints such as readouts rely on.
    if (owner_->hasPaintHandler())
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The window object decides; Qt never closes the widget by itself.
    event->ignore();
    if (owner_)
        owner_->runHandler([this] { owner_->EvClose(); });
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A maximized window is reported as SIZE_RESTORED as well.
    if (owner_)
        owner_->dispatchSize(isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED, TSize(width(), height()));
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    if (!owner_)
        return;
    QPainter painter(this);
    owner_->dispatchPaint(painter, platform::toTRect(event->rect()));
}

void WindowWidget::mousePressEvent(QMouseEvent* event)
{
    if (!owner_)
        return;
    // Any button other than these three maps to no event and is dropped.
    if (event->button() == Qt::LeftButton)
        owner_->dispatchMouse(MouseEvent::LButtonDown, modKeys(*event), pointOf(*event));
    else if (event->button() == Qt::RightButton)
        owner_->dispatchMouse(MouseEvent::RButtonDown, modKeys(*event), pointOf(*event));
    else if (event->button() == Qt::MiddleButton)
        owner_->dispatchMouse(MouseEvent::MButtonDown, modKeys(*event), pointOf(*event));
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!owner_)
        return;
    if (event->button() == Qt::LeftButton)
        owner_->dispatchMouse(MouseEvent::LButtonUp, modKeys(*event), pointOf(*event));
    else if (event->button() == Qt::RightButton)
        owner_->dispatchMouse(MouseEvent::RButtonUp, modKeys(*event), pointOf(*event));
    else if (event->button() == Qt::MiddleButton)
        owner_->dispatchMouse(MouseEvent::MButtonUp, modKeys(*event), pointOf(*event));
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a press before the double click, so the window sees LButtonDown and then
    // LButtonDblClk; a right or middle double click sends nothing more.
    if (owner_ && event->button() == Qt::LeftButton)
        owner_->dispatchMouse(MouseEvent::LButtonDblClk, modKeys(*event), pointOf(*event));
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (owner_)
        owner_->dispatchMouse(MouseEvent::MouseMove, modKeys(*event), pointOf(*event));
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    if (owner_) {
        int vk = virtualKeyOf(*event);
        unsigned modifiers = modifiersOf(*event);
        owner_->runHandler([&] { taken = owner_->handleKey(vk, modifiers); });
    }
    // Keys that handleKey leaves unused go on to QWidget's own handling, which passes them to the
    // parent.
    if (!taken)
        QWidget::keyPressEvent(event);
}

TWindow* windowOf(QWidget* widget)
{
    // A null widget or a widget of another class gives nullptr, and so does a detached widget,
    // through owner().
    auto* w = dynamic_cast<WindowWidget*>(widget);
    return w ? w->owner() : nullptr;
}

} // namespace platform
