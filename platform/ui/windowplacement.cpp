#include "platform/ui/windowplacement.h"

#include "platform/ui/window.h"
#include "platform/ui/qtgeometry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform {
namespace {

constexpr int cascadeStep = 40; // the caption of the window beneath stays visible

std::int64_t overlapArea(const TRect& a, const TRect& b)
{
    const std::int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool inside(const TRect& area, const TRect& r)
{
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// Moved onto the screen as far as it goes there.
TPoint clamped(const TRect& screen, const TSize& size, const TPoint& p)
{
    return TPoint(std::max(screen.left, std::min(p.x, screen.right - size.cx)),
                  std::max(screen.top, std::min(p.y, screen.bottom - size.cy)));
}

// The windows this module placed, so the next one of the same owner cascades from them.
std::vector<QPointer<QWidget>>& placedWindows()
{
    static std::vector<QPointer<QWidget>> placed;
    return placed;
}

// The frames of the owner's windows still open, in the order they were placed.
std::vector<TRect> openedBy(const QWidget* ownerWidget, const QWidget* except)
{
    std::vector<QPointer<QWidget>>& placed = placedWindows();
    placed.erase(std::remove(placed.begin(), placed.end(), nullptr), placed.end());
    std::vector<TRect> frames;
    for (const QPointer<QWidget>& w : placed) {
        const QWidget* parent = w->parentWidget();
        if (w != except && w->isVisible() && parent && parent->window() == ownerWidget)
            frames.push_back(toTRect(w->frameGeometry()));
    }
    return frames;
}

} // namespace

TPoint newWindowPlace(const TRect& owner, const TSize& size, const TRect& screen, const std::vector<TRect>& opened)
{
    // In order of preference: cascaded from the window opened last, beside
    // the owner, then pushed onto the screen or into its corners.
    std::vector<TPoint> candidates;
    if (!opened.empty()) {
        const TPoint last = opened.back().TopLeft();
        for (const TPoint step : {TPoint(1, 1), TPoint(-1, 1), TPoint(1, -1), TPoint(-1, -1)})
            candidates.emplace_back(last.x + step.x * cascadeStep, last.y + step.y * cascadeStep);
    }
    const std::vector<TPoint> beside{TPoint(owner.right, owner.top), TPoint(owner.left - size.cx, owner.top),
                                     TPoint(owner.left, owner.bottom), TPoint(owner.left, owner.top - size.cy)};
    candidates.insert(candidates.end(), beside.begin(), beside.end());
    for (const TPoint& p : beside)
        candidates.push_back(clamped(screen, size, p));
    for (const TPoint corner : {screen.TopLeft(), TPoint(screen.right - size.cx, screen.top),
                                TPoint(screen.left, screen.bottom - size.cy),
                                TPoint(screen.right - size.cx, screen.bottom - size.cy)})
        candidates.push_back(clamped(screen, size, corner));

    // A dialog keeps its command buttons along its bottom edge: covering
    // them costs more than covering any other part of the owner.
    const TRect buttonRow(owner.left, owner.bottom - owner.Height() / 4, owner.right, owner.bottom);
    TPoint best = clamped(screen, size, beside.front());
    std::pair<std::int64_t, std::int64_t> leastCovered{std::numeric_limits<std::int64_t>::max(), 0};
    for (const TPoint& p : candidates) {
        const TRect r(p, size);
        const bool onAnother =
            std::any_of(opened.begin(), opened.end(), [&](const TRect& o) { return o.TopLeft() == p; });
        if (!inside(screen, r) || onAnother)
            continue;
        if (const std::pair covered{overlapArea(r, buttonRow), overlapArea(r, owner)}; covered < leastCovered) {
            leastCovered = covered;
            best = p;
        }
    }
    return best;
}

void placeBesideOwner(TWindow& window, const TWindow* owner)
{
    QWidget* widget = window.GetHandle();
    QWidget* ownerWidget = owner && owner->GetHandle() ? owner->GetHandle()->window() : nullptr;
    if (!widget || !ownerWidget || ownerWidget == widget)
        return;
    QScreen* screen = ownerWidget->screen() ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize size = widget->frameGeometry().size();
    const TPoint place = newWindowPlace(toTRect(ownerWidget->frameGeometry()), TSize(size.width(), size.height()),
                                        toTRect(screen->availableGeometry()), openedBy(ownerWidget, widget));
    widget->move(place.x, place.y);
    placedWindows().push_back(widget);
}

void setMinimumClientSize(TWindow& window, const TSize& size)
{
    if (QWidget* widget = window.GetHandle())
        widget->setMinimumSize(size.cx, size.cy);
}

} // namespace platform
