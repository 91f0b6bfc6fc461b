#include "platform/ui/windowplacement.h"

#include "platform/ui/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {
constexpr int cascadeStep = 40; // the owner's caption stays visible above the new window
}

void placeBesideOwner(TWindow& window, const TWindow* owner)
{
    QWidget* widget = window.GetHandle();
    QWidget* ownerWidget = owner && owner->GetHandle() ? owner->GetHandle()->window() : nullptr;
    if (!widget || !ownerWidget || ownerWidget == widget)
        return;
    const QRect ownerFrame = ownerWidget->frameGeometry();
    QScreen* screen = ownerWidget->screen() ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = widget->frameGeometry().size();
    QPoint place(ownerFrame.right() + 1, ownerFrame.top());
    if (place.x() + size.width() > area.right() + 1)
        place = ownerFrame.topLeft() + QPoint(cascadeStep, cascadeStep);
    // Kept on the screen as far as it goes there.
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - size.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - size.height())));
    widget->move(place);
}

void setMinimumClientSize(TWindow& window, const TSize& size)
{
    if (QWidget* widget = window.GetHandle())
        widget->setMinimumSize(size.cx, size.cy);
}

} // namespace platform
