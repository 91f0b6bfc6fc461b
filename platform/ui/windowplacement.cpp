#include "platform/ui/windowplacement.h"

#include "platform/ui/measuredonce.h"
#include "platform/ui/qtgeometry.h"
#include "platform/ui/window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

namespace platform {
namespace {

// How high a title bar is taken to be where no window manager tells it
// (before any window is framed, or without a window manager).
constexpr int assumedTitleBar = 24;
// A cascade of this many windows is what a first window leaves room for.
constexpr int cascadeLength = 5;

int clampedTo(int low, int high, int v) { return std::max(low, std::min(v, high)); }

// Moved onto the screen as far as it goes there.
TPoint clamped(const TRect& screen, const TSize& size, const TPoint& p)
{
    return TPoint(clampedTo(screen.left, screen.right - size.cx, p.x), clampedTo(screen.top, screen.bottom - size.cy, p.y));
}

TRect titleBarOf(const TRect& frame, int titleBar)
{
    return TRect(frame.left, frame.top, frame.right, std::min(frame.bottom, frame.top + titleBar));
}

// The area of bar that none of covers hides.
std::int64_t uncoveredArea(const TRect& bar, const std::vector<TRect>& covers)
{
    std::vector<int> xs{bar.left, bar.right}, ys{bar.top, bar.bottom};
    for (const TRect& c : covers) {
        xs.push_back(clampedTo(bar.left, bar.right, c.left));
        xs.push_back(clampedTo(bar.left, bar.right, c.right));
        ys.push_back(clampedTo(bar.top, bar.bottom, c.top));
        ys.push_back(clampedTo(bar.top, bar.bottom, c.bottom));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::int64_t area = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const TRect cell(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            if (cell.Width() <= 0 || cell.Height() <= 0)
                continue;
            const bool covered = std::any_of(covers.begin(), covers.end(), [&](const TRect& c) { return c.Contains(cell); });
            if (!covered)
                area += std::int64_t(cell.Width()) * cell.Height();
        }
    return area;
}

// The title bars of the windows opened so far, each under every window
// opened after it, and what a new frame on top of them all does to them:
// how many it leaves less than half in sight, and how much of those it hides.
class OpenedTitleBars {
public:
    struct Hidden {
        int count = 0;
        std::int64_t area = 0;
    };

    OpenedTitleBars(const std::vector<TRect>& opened, int titleBar)
    {
        for (std::size_t i = 0; i < opened.size(); ++i) {
            Bar bar{titleBarOf(opened[i], titleBar), std::vector<TRect>(opened.begin() + i + 1, opened.end()), 0};
            bar.shownBefore = uncoveredArea(bar.rect, bar.above);
            bars.push_back(std::move(bar));
        }
    }

    Hidden hiddenBy(const TRect& frame) const
    {
        Hidden hidden;
        for (const Bar& bar : bars) {
            const std::int64_t whole = std::int64_t(bar.rect.Width()) * bar.rect.Height();
            std::int64_t shown = bar.shownBefore;
            if (overlapArea(frame, bar.rect) > 0) {
                std::vector<TRect> above = bar.above;
                above.push_back(frame);
                shown = uncoveredArea(bar.rect, above);
            }
            if (2 * shown < whole) {
                ++hidden.count;
                hidden.area += whole - shown;
            }
        }
        return hidden;
    }

private:
    struct Bar {
        TRect rect;
        std::vector<TRect> above;
        std::int64_t shownBefore;
    };
    std::vector<Bar> bars;
};

// How many windows of this size could cascade from frame down the screen,
// each a title bar below the one before, up to a cascade's length.
int cascadeRoom(const TRect& frame, const TRect& screen, int titleBar)
{
    return std::min(cascadeLength - 1, (screen.bottom - frame.bottom) / titleBar);
}

// Steps from low to high, and from high back to low, so that both edges are among them.
std::vector<int> stepsBetween(int low, int high, int step)
{
    std::vector<int> values;
    for (int v = low; v <= high; v += step)
        values.push_back(v);
    for (int v = high; v >= low; v -= step)
        values.push_back(v);
    return values;
}

// In order of preference: cascaded from the window opened last, beside the
// owner, beside it slid along its side onto the screen, the screen's
// corners, cascaded from any opened window, beside the owner pushed onto
// the screen over it, and the whole screen a title bar's height at a time.
std::vector<TPoint> candidatePlaces(const TRect& owner, const TSize& size, const TRect& screen,
                                    const std::vector<TRect>& opened, int titleBar)
{
    const int halfWidth = (size.cx + 1) / 2;
    const auto cascadedFrom = [&](const TRect& o, std::vector<TPoint>& into) {
        for (const int dx : {titleBar, 0, -titleBar})
            into.emplace_back(o.left + dx, o.top + titleBar);
        for (const int dx : {halfWidth, -halfWidth})
            into.emplace_back(o.left + dx, o.top);
        into.push_back(clamped(screen, size, TPoint(o.left + titleBar, o.top + titleBar)));
    };
    std::vector<TPoint> candidates;
    if (!opened.empty())
        cascadedFrom(opened.back(), candidates);
    const TPoint right(owner.right, owner.top), left(owner.left - size.cx, owner.top);
    const TPoint below(owner.left, owner.bottom), above(owner.left, owner.top - size.cy);
    const int lowest = screen.bottom - size.cy, rightmost = screen.right - size.cx;
    for (const TPoint p : {right, left, below, above})
        candidates.push_back(p);
    const std::vector<int> rows = stepsBetween(screen.top, lowest, titleBar);
    const std::vector<int> columns = stepsBetween(screen.left, rightmost, titleBar);
    for (const int x : {right.x, left.x}) {
        candidates.emplace_back(x, clampedTo(screen.top, lowest, owner.top));
        for (const int y : rows)
            candidates.emplace_back(x, y);
    }
    for (const int y : {below.y, above.y}) {
        candidates.emplace_back(clampedTo(screen.left, rightmost, owner.left), y);
        for (const int x : columns)
            candidates.emplace_back(x, y);
    }
    for (const TPoint corner : {screen.TopLeft(), TPoint(rightmost, screen.top), TPoint(screen.left, lowest),
                                TPoint(rightmost, lowest)})
        candidates.push_back(clamped(screen, size, corner));
    for (const TRect& o : opened)
        cascadedFrom(o, candidates);
    for (const TPoint p : {right, left, below, above})
        candidates.push_back(clamped(screen, size, p));
    // Where the owner's edges and its button row meet the screen's grid.
    const int rowTop = owner.bottom - owner.Height() / 4;
    std::vector<int> ys = rows, xs = columns;
    for (const int y : {owner.top, owner.bottom, owner.top - size.cy, owner.bottom - size.cy, rowTop - size.cy})
        if (y >= screen.top && y <= lowest)
            ys.push_back(y);
    for (const int x : {owner.left, owner.right, owner.left - size.cx, owner.right - size.cx})
        if (x >= screen.left && x <= rightmost)
            xs.push_back(x);
    for (const int y : ys)
        for (const int x : xs)
            candidates.emplace_back(x, y);
    return candidates;
}

// A top-level window's frame margins, as far as Qt knows them (none before
// the window manager has framed the window).
QMargins frameMarginsOf(const QWidget& w)
{
    const QWindow* native = w.windowHandle();
    return native && native->isVisible() ? native->frameMargins() : QMargins();
}

// The margins window's frame has or will have: its own once framed, else
// those of owner, which the same window manager framed.
QMargins expectedMargins(const QWidget& window, const QWidget& owner)
{
    const QMargins own = frameMarginsOf(window);
    return own.isNull() ? frameMarginsOf(owner) : own;
}

// The frame a window has, or will have once framed like owner.
TRect expectedFrame(const QWidget& window, const QWidget& owner)
{
    return toTRect(window.geometry().marginsAdded(expectedMargins(window, owner)));
}

// Whether a framed window lies whole on the free area of its screen.
bool wholeOnItsScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return !screen || screen->availableGeometry().contains(window.frameGeometry());
}

// Places a window once more when the window manager has framed it, if the
// frame it drew is not the one the placement expected and leaves the window
// partly off the screen: a window the user may resize can get a thicker
// frame than its owner (a grip along its bottom edge). Watches the window's
// first framing only, so a window the user moves stays where put.
class FramingWatch : public QObject {
public:
    // Names the watch among the window's children.
    static inline const QString name = QStringLiteral("framing watch");

    FramingWatch(QWidget& window, const QWidget& owner, const QMargins& expected)
        : QObject(&window), window(window), owner(&owner), expected(expected)
    {
        setObjectName(name);
        watchNativeWindow();
        if (!watchingNative)
            window.installEventFilter(this); // until it shows and has one
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &window) {
            if (type == QEvent::Show)
                watchNativeWindow();
            return false;
        }
        // The window manager frames a window before it is first exposed on
        // the screen, and need not move it to do so.
        if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize)
            return false;
        const QMargins framed = frameMarginsOf(window);
        if (framed.isNull())
            return false;
        watched->removeEventFilter(this);
        deleteLater();
        if (framed != expected && owner && !wholeOnItsScreen(window)) {
            // After the event that told the frame, not inside it.
            QTimer::singleShot(0, &window, [w = QPointer<QWidget>(&window), o = owner] {
                if (w && o)
                    placeBesideOwner(*w, o);
            });
        }
        return false;
    }

private:
    // Qt tells a window's exposure to its native window, not to the widget
    // (nor to a scroll area's viewport, which does the painting).
    void watchNativeWindow()
    {
        QWindow* native = window.windowHandle();
        if (watchingNative || !native)
            return;
        window.removeEventFilter(this);
        native->installEventFilter(this);
        watchingNative = true;
    }

    QWidget& window;
    QPointer<const QWidget> owner;
    QMargins expected;
    bool watchingNative = false;
};

// The windows this module placed, so the next one of the same owner cascades from them.
std::vector<QPointer<QWidget>>& placedWindows()
{
    static std::vector<QPointer<QWidget>> placed;
    return placed;
}

// The frames of the owner's windows still open, in the order they were placed.
std::vector<TRect> openedBy(const QWidget& owner, const QWidget& except)
{
    std::vector<QPointer<QWidget>>& placed = placedWindows();
    placed.erase(std::remove(placed.begin(), placed.end(), nullptr), placed.end());
    std::vector<TRect> frames;
    for (const QPointer<QWidget>& w : placed) {
        const QWidget* parent = w->parentWidget();
        if (w != &except && w->isVisible() && parent && parent->window() == &owner)
            frames.push_back(expectedFrame(*w, owner));
    }
    return frames;
}

// A window of its own beside the owner is the owner's peer, not a dialog
// the window manager keeps above it: the user can bring the owner forward
// over it. Done before the window first shows, while the change is free.
void makePeerOfOwner(QWidget& window)
{
    if (window.windowType() == Qt::Dialog && !window.isModal() && !window.isVisible())
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

// A caption's text in a control's font, at the resolution of its screen.
struct CaptionText {
    QString text;
    QFont font;
    int dpi;
    bool operator==(const CaptionText&) const = default;
};

size_t qHash(const CaptionText& c, size_t seed = 0) { return qHashMulti(seed, c.text, c.font, c.dpi); }

// The room a control's caption takes: its text, beside the check mark of a
// check box or radio button; empty for a control without a caption.
QSize captionSize(const QWidget& control)
{
    QString text;
    int mark = 0;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        text = button->text();
        if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
            mark = control.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
                   control.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    }
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics = control.fontMetrics();
    const CaptionText key{text, control.font(), control.logicalDpiY()};
    const int width = measuredOnce<CaptionText, int>(key, [&] { return metrics.horizontalAdvance(text); });
    return QSize(width + mark, metrics.height());
}

// The room an edit takes to show text whole: the text, the edit's margins
// beside it and its frame.
QSize editTextSize(const QLineEdit& edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    constexpr int textMargin = 2; // the edit's own gap each side of its text
    const QFontMetrics metrics = edit.fontMetrics();
    const CaptionText key{text, edit.font(), edit.logicalDpiY()};
    const int width = measuredOnce<CaptionText, int>(key, [&] { return metrics.horizontalAdvance(text); });
    return QSize(width + 2 * textMargin + margins.left() + margins.right() + edit.width() - contents.width(),
                 metrics.height() + edit.height() - contents.height());
}

} // namespace

TPoint newWindowPlace(const TRect& owner, const TSize& size, const TRect& screen, const std::vector<TRect>& opened,
                      int titleBar)
{
    titleBar = titleBar > 0 ? titleBar : assumedTitleBar;
    // In order of cost: opening exactly on another window; leaving less than
    // half of another's title bar in sight, and how much of those it hides;
    // covering the owner's bottom button row, where a dialog keeps its
    // command buttons; covering the owner at all, and then leaving no room
    // below for the windows that may follow, and covering more of it.
    const TRect buttonRow(owner.left, owner.bottom - owner.Height() / 4, owner.right, owner.bottom);
    using Cost = std::tuple<bool, int, std::int64_t, std::int64_t, bool, int, std::int64_t>;
    TPoint best = clamped(screen, size, TPoint(owner.right, owner.top));
    std::optional<Cost> leastCost;
    const OpenedTitleBars titleBars(opened, titleBar);
    for (const TPoint& p : candidatePlaces(owner, size, screen, opened, titleBar)) {
        const TRect r(p, size);
        if (!screen.Contains(r))
            continue;
        const bool onAnother =
            std::any_of(opened.begin(), opened.end(), [&](const TRect& o) { return o.TopLeft() == p; });
        const OpenedTitleBars::Hidden hidden = titleBars.hiddenBy(r);
        const std::int64_t ownerCover = overlapArea(r, owner);
        const Cost cost{onAnother,
                        hidden.count,
                        hidden.area,
                        overlapArea(r, buttonRow),
                        ownerCover > 0,
                        ownerCover > 0 ? -cascadeRoom(r, screen, titleBar) : 0,
                        ownerCover};
        if (!leastCost || cost < *leastCost) {
            leastCost = cost;
            best = p;
        }
    }
    return best;
}

void placeBesideOwner(QWidget& window, const QWidget* owner)
{
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (!ownerWindow || ownerWindow == &window)
        return;
    makePeerOfOwner(window);
    QScreen* screen = ownerWindow->screen() ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = expectedMargins(window, *ownerWindow);
    // A window larger than the screen shrinks to it, as far as it may.
    const QSize room = area.size().shrunkBy(margins);
    const QSize client = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (client != window.size())
        window.resize(client);
    const QSize frame = client.grownBy(margins);
    const TPoint place = newWindowPlace(toTRect(ownerWindow->frameGeometry()), TSize(frame.width(), frame.height()),
                                        toTRect(area), openedBy(*ownerWindow, window), margins.top());
    // The client's place, which the window manager keeps, rather than the
    // frame's, which Qt cannot know before the window is framed.
    window.setGeometry(QRect(QPoint(place.x + margins.left(), place.y + margins.top()), client));
    if (frameMarginsOf(window).isNull() && !window.findChild<QObject*>(FramingWatch::name, Qt::FindDirectChildrenOnly))
        new FramingWatch(window, *ownerWindow, margins);
    std::vector<QPointer<QWidget>>& placed = placedWindows();
    if (std::find(placed.begin(), placed.end(), &window) == placed.end())
        placed.push_back(&window);
}

void placeBesideOwner(TWindow& window, const TWindow* owner)
{
    if (QWidget* widget = window.GetHandle())
        placeBesideOwner(*widget, owner ? owner->GetHandle() : nullptr);
}

void setMinimumClientSize(TWindow& window, const TSize& size)
{
    if (QWidget* widget = window.GetHandle())
        widget->setMinimumSize(size.cx, size.cy);
}

TSize smallestProportionalClientSize(const TWindow& window, const std::vector<EditContent>& editContents)
{
    const QWidget* widget = window.GetHandle();
    if (!widget)
        return {};
    double widthShare = 0, heightShare = 0;
    const auto need = [&](const QWidget& control, const QSize& size) {
        if (size.isEmpty() || control.width() <= 0 || control.height() <= 0)
            return;
        widthShare = std::max(widthShare, double(size.width()) / control.width());
        heightShare = std::max(heightShare, double(size.height()) / control.height());
    };
    // Hidden controls count too: the window may show them at any size.
    for (const QWidget* control : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        need(*control, captionSize(*control));
    for (const EditContent& content : editContents)
        if (const auto* edit = qobject_cast<const QLineEdit*>(window.layoutControl(content.id)))
            need(*edit, editTextSize(*edit, QString::fromStdString(content.widestText)));
    return TSize(static_cast<int>(std::ceil(widget->width() * std::min(widthShare, 1.0))),
                 static_cast<int>(std::ceil(widget->height() * std::min(heightShare, 1.0))));
}

} // namespace platform
