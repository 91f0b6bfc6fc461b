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
#include <limits>
#include <optional>
#include <tuple>

namespace platform {
namespace {

// How high a title bar is taken to be where no window manager tells it
// (before any window is framed, or without a window manager).
constexpr int assumedTitleBar = 24;
// A cascade of this many windows is what a first window leaves room for.
constexpr int cascadeLength = 5;
// The title bars a new window keeps in sight, and the windows it may
// cascade from, are those of the windows opened last, up to this many: two
// cascades, so that a window that starts a cascade keeps every title bar of
// the cascade before it in sight as well as those of its own. Older windows
// lie under these, mostly hidden already; and a fixed number keeps the
// cost of a place fixed: weighing every window open would make each window
// opened dearer to place than the one before.
constexpr std::size_t titleBarsWeighed = 2 * cascadeLength;

int titleBarOrAssumed(int titleBar) { return titleBar > 0 ? titleBar : assumedTitleBar; }

int clampedTo(int low, int high, int v) { return std::max(low, std::min(v, high)); }

TRect titleBarOf(const TRect& frame, int titleBar)
{
    return TRect(frame.left, frame.top, frame.right, std::min(frame.bottom, frame.top + titleBar));
}

// The least step between the windows of a cascade that leaves half of each
// title bar in sight, by snap pixels more, which rounding on the way to the
// screen may take from it.
int halfStep(int titleBar, int snap) { return (titleBar + 1) / 2 + snap; }

// The least room a window leaves below it for the windows that may follow
// it with their title bars in sight: the rest of two cascades of five, each
// the least step below the one before, since each window keeps the title
// bars of the nine before it in sight.
int leastRoomToLeave(int titleBar, int snap) { return static_cast<int>(titleBarsWeighed - 1) * halfStep(titleBar, snap); }

// The step between the windows of a cascade: a title bar where the screen
// is high enough for a whole cascade so, else the least step.
int cascadeStep(const TRect& screen, const TSize& size, int titleBar, int snap)
{
    return screen.Height() - size.cy >= (cascadeLength - 1) * titleBar ? titleBar : halfStep(titleBar, snap);
}

// The room a new window leaves below it for the windows that may follow
// it: the least, but a first window leaves room for them a title bar apart
// where the screen is high enough, so that the windows after it cascade a
// title bar down as long as that leaves the least room, and step half a
// title bar after that.
int roomToLeave(const TRect& screen, const TSize& size, bool first, int titleBar, int snap)
{
    const int aTitleBarApart = static_cast<int>(titleBarsWeighed - 1) * titleBar;
    return first && screen.Height() - size.cy >= aTitleBarApart ? aTitleBarApart : leastRoomToLeave(titleBar, snap);
}

// The parts of piece that cover leaves uncovered, added to into: at most four
// rectangles, the whole rows above and below cover and the ends of the rows
// beside it.
void subtract(const TRect& piece, const TRect& cover, std::vector<TRect>& into)
{
    if (overlapArea(piece, cover) == 0) {
        into.push_back(piece);
        return;
    }
    const int top = std::max(piece.top, cover.top), bottom = std::min(piece.bottom, cover.bottom);
    if (piece.top < top)
        into.emplace_back(piece.left, piece.top, piece.right, top);
    if (bottom < piece.bottom)
        into.emplace_back(piece.left, bottom, piece.right, piece.bottom);
    if (piece.left < cover.left)
        into.emplace_back(piece.left, top, cover.left, bottom);
    if (cover.right < piece.right)
        into.emplace_back(cover.right, top, piece.right, bottom);
}

// The title bars of the windows opened so far, each under every window
// opened after it, as the strips of them still in sight, worked out once for
// all the places a new window is tried at; and what a new frame on top of
// them all does to them: how many it leaves less than half in sight, the
// most it hides of any one of those (so that where the screen is too small
// to keep half of each in sight, each still shows as much as it can), and
// how much of them all it hides.
class TitleBarsInSight {
public:
    struct Hidden {
        int count = 0;
        std::int64_t most = 0;
        std::int64_t area = 0;
        auto operator<=>(const Hidden&) const = default;

        void add(std::int64_t hiddenOfOne)
        {
            ++count;
            most = std::max(most, hiddenOfOne);
            area += hiddenOfOne;
        }
    };

    TitleBarsInSight(const std::vector<TRect>& opened, int titleBar)
    {
        std::vector<TRect> pieces, rest;
        for (std::size_t i = 0; i < opened.size(); ++i) {
            const TRect bar = titleBarOf(opened[i], titleBar);
            pieces.assign(1, bar);
            for (std::size_t j = i + 1; j < opened.size() && !pieces.empty(); ++j) {
                rest.clear();
                for (const TRect& piece : pieces)
                    subtract(piece, opened[j], rest);
                pieces.swap(rest);
            }
            Bar b{bar, std::int64_t(bar.Width()) * bar.Height(), 0, strips.size(), 0};
            for (const TRect& piece : pieces) {
                b.shown += overlapArea(piece, piece);
                strips.push_back(piece);
            }
            b.endStrip = strips.size();
            if (2 * b.shown < b.whole)
                least.add(b.whole - b.shown);
            if (b.shown > 0)
                bars.push_back(b);
        }
    }

    // What every frame hides at least: the title bars already less than half in sight.
    const Hidden& leastHidden() const { return least; }

    // What frame hides, or nothing once that is found to be more than limit.
    std::optional<Hidden> hiddenBy(const TRect& frame, const Hidden& limit) const
    {
        Hidden hidden = least;
        // The windows opened last first: the likeliest to be hidden, and so
        // to show soonest that frame costs more than limit.
        for (auto b = bars.rbegin(); b != bars.rend(); ++b) {
            const Bar& bar = *b;
            if (overlapArea(frame, bar.rect) == 0)
                continue;
            std::int64_t covered = 0;
            for (std::size_t s = bar.firstStrip; s < bar.endStrip; ++s)
                covered += overlapArea(frame, strips[s]);
            if (covered == 0)
                continue;
            const bool wasHidden = 2 * bar.shown < bar.whole;
            if (wasHidden) {
                hidden.most = std::max(hidden.most, bar.whole - bar.shown + covered);
                hidden.area += covered;
            } else if (2 * (bar.shown - covered) < bar.whole) {
                hidden.add(bar.whole - bar.shown + covered);
            }
            if (hidden > limit)
                return std::nullopt;
        }
        return hidden;
    }

private:
    struct Bar {
        TRect rect;
        std::int64_t whole;
        std::int64_t shown;
        std::size_t firstStrip, endStrip;
    };
    std::vector<Bar> bars; // those with a strip in sight
    std::vector<TRect> strips;
    Hidden least;
};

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

// The places a frame's top left corner may take: those that keep the frame
// whole on the screen, or, along a side the frame is longer than, its
// title bar's end on the screen and within spread pixels of the screen's
// edge, so that such frames too open apart.
struct Reach {
    int left, top, rightmost, lowest;

    Reach(const TRect& screen, const TSize& size, int spread)
        : left(screen.left), top(screen.top),
          rightmost(size.cx <= screen.Width() ? screen.right - size.cx : screen.left + spread),
          lowest(size.cy <= screen.Height() ? screen.bottom - size.cy : screen.top + spread)
    {
    }

    bool contains(const TPoint& p) const { return p.x >= left && p.x <= rightmost && p.y >= top && p.y <= lowest; }
    TPoint clamped(const TPoint& p) const { return TPoint(clampedTo(left, rightmost, p.x), clampedTo(top, lowest, p.y)); }
};

// How a new window steps from those opened before it: down (and aside) to
// cascade, a title bar or the least step, aside by half its width (and
// rounding's snap) to lie beside one, and the room it leaves below it for
// the windows that may follow.
struct Cascade {
    int step;
    int leastStep;
    int halfWidth;
    int roomToLeave;
};

// In order of preference: cascaded from the window opened last, beside the
// owner, beside it slid along its side onto the screen (as near its place
// as leaves room below for the windows to follow, and as near as the
// screen allows), the screen's corners, cascaded from any of the windows
// opened last, beside the owner pushed onto the screen over it, and the
// whole screen a cascade's step at a time.
std::vector<TPoint> candidatePlaces(const TRect& owner, const TSize& size, const Reach& reach,
                                    const std::vector<TRect>& opened, const Cascade& cascade)
{
    const int step = cascade.step, halfWidth = cascade.halfWidth;
    const auto cascadedFrom = [&](const TRect& o, std::vector<TPoint>& into) {
        for (const int down : {step, cascade.leastStep}) {
            for (const int dx : {down, 0, -down})
                into.emplace_back(o.left + dx, o.top + down);
            into.push_back(reach.clamped(TPoint(o.left + down, o.top + down)));
            // Aside only, where the screen has no room below; and by half
            // a step, between windows a step apart where the screen has no
            // other room.
            for (const int dx : {down, -down, down / 2, -down / 2})
                into.push_back(reach.clamped(TPoint(o.left + dx, o.top)));
            for (const int dy : {down / 2, -down / 2})
                into.push_back(reach.clamped(TPoint(o.left, o.top + dy)));
        }
        for (const int dx : {halfWidth, -halfWidth})
            into.emplace_back(o.left + dx, o.top);
    };
    std::vector<TPoint> candidates;
    if (!opened.empty())
        cascadedFrom(opened.back(), candidates);
    const TPoint right(owner.right, owner.top), left(owner.left - size.cx, owner.top);
    const TPoint below(owner.left, owner.bottom), above(owner.left, owner.top - size.cy);
    const int lowest = reach.lowest, rightmost = reach.rightmost;
    const int lowestWithRoom = std::max(reach.top, lowest - cascade.roomToLeave);
    for (const TPoint p : {right, left, below, above})
        candidates.push_back(p);
    const std::vector<int> rows = stepsBetween(reach.top, lowest, step);
    const std::vector<int> columns = stepsBetween(reach.left, rightmost, step);
    for (const int x : {right.x, left.x}) {
        candidates.emplace_back(x, clampedTo(reach.top, lowestWithRoom, owner.top));
        candidates.emplace_back(x, clampedTo(reach.top, lowest, owner.top));
        for (const int y : rows)
            candidates.emplace_back(x, y);
    }
    for (const int y : {below.y, above.y}) {
        candidates.emplace_back(clampedTo(reach.left, rightmost, owner.left), y);
        for (const int x : columns)
            candidates.emplace_back(x, y);
    }
    for (const TPoint corner : {TPoint(reach.left, reach.top), TPoint(rightmost, reach.top),
                                TPoint(reach.left, lowest), TPoint(rightmost, lowest)})
        candidates.push_back(corner);
    for (const TRect& o : opened)
        cascadedFrom(o, candidates);
    for (const TPoint p : {right, left, below, above})
        candidates.push_back(reach.clamped(p));
    // Where the owner's edges and its button row, and the room to leave
    // below, meet the screen's grid.
    const int rowTop = owner.bottom - owner.Height() / 4;
    std::vector<int> ys = rows, xs = columns;
    for (const int y : {owner.top, owner.bottom, owner.top - size.cy, owner.bottom - size.cy, rowTop - size.cy,
                        lowestWithRoom})
        if (y >= reach.top && y <= lowest)
            ys.push_back(y);
    for (const int x : {owner.left, owner.right, owner.left - size.cx, owner.right - size.cx})
        if (x >= reach.left && x <= rightmost)
            xs.push_back(x);
    for (const int y : ys)
        for (const int x : xs)
            candidates.emplace_back(x, y);
    return candidates;
}

int rounded(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Qt's scaling between a screen's device-independent pixels and its device
// pixels: a value scaled and rounded to the nearest, positions from the
// screen's top left corner, which both share. Qt shows device pixels
// rounded back, so what it shows as a margin or an edge is known only
// within bounds: the frame is taken at the widest its margins may be, the
// free area at the narrowest.
class DevicePixels {
public:
    explicit DevicePixels(const ScaledScreen& screen) : origin(screen.origin), scale(screen.scale) {}

    int length(int v) const { return rounded(v * scale); }
    int x(int v) const { return origin.x + length(v - origin.x); }
    int y(int v) const { return origin.y + length(v - origin.y); }

    // The device-independent length whose device length is at most v.
    int lengthWithin(int v) const { return static_cast<int>(std::ceil((v + 0.5) / scale)) - 1; }

    FrameMargins margins(const FrameMargins& m) const
    {
        return FrameMargins{most(m.left), most(m.top), most(m.right), most(m.bottom)};
    }

    // The margins round a client area of device size client taken at the
    // widest, but at the narrowest along a side where the widest would make
    // the frame longer than area: a frame that may fit is placed as one that does.
    FrameMargins marginsFitting(const FrameMargins& m, const TSize& client, const TRect& area) const
    {
        FrameMargins fitting = margins(m);
        if (client.cx + fitting.left + fitting.right > area.Width()) {
            fitting.left = least(m.left);
            fitting.right = least(m.right);
        }
        if (client.cy + fitting.top + fitting.bottom > area.Height()) {
            fitting.top = least(m.top);
            fitting.bottom = least(m.bottom);
        }
        return fitting;
    }

    TRect frame(const WindowGeometry& window) const
    {
        const TRect& c = window.client;
        const FrameMargins m = margins(window.margins);
        return TRect(x(c.left) - m.left, y(c.top) - m.top, x(c.left) + length(c.Width()) + m.right,
                     y(c.top) + length(c.Height()) + m.bottom);
    }

    TRect area(const TRect& a) const
    {
        const int left = origin.x + most(a.left - origin.x), top = origin.y + most(a.top - origin.y);
        return TRect(left, top, origin.x + least(a.left - origin.x) + least(a.Width()),
                     origin.y + least(a.top - origin.y) + least(a.Height()));
    }

    // The device-independent position whose device position lies within
    // low and high nearest to want, or at low where none does.
    int positionWithin(int want, int low, int high, int from, int (DevicePixels::*toDevice)(int) const) const
    {
        int v = from + rounded((want - from) / scale);
        for (int i = 0; i < maxSteps && (this->*toDevice)(v) > high; ++i)
            --v;
        for (int i = 0; i < maxSteps && (this->*toDevice)(v) < low; ++i)
            ++v;
        return v;
    }

private:
    // The most and least device pixels Qt shows as v (none at 0).
    int most(int v) const { return v <= 0 ? 0 : static_cast<int>(std::ceil((v + 0.5) * scale)) - 1; }
    int least(int v) const { return v <= 0 ? 0 : static_cast<int>(std::ceil((v - 0.5) * scale)); }

    // A position a device pixel away is at most this many steps away.
    static constexpr int maxSteps = 8;

    TPoint origin;
    double scale;
};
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

FrameMargins toFrameMargins(const QMargins& m) { return FrameMargins{m.left(), m.top(), m.right(), m.bottom()}; }

// Where a window is and the frame it has, or will have once framed like owner.
WindowGeometry expectedGeometry(const QWidget& window, const QWidget& owner)
{
    return WindowGeometry{toTRect(window.geometry()), toFrameMargins(expectedMargins(window, owner))};
}

// Places a window once more when the window manager has framed it, if the
// frame it drew is not the one the placement expected: a window the user
// may resize can get a thicker frame than its owner (a grip along its
// bottom edge), which could leave it partly off the screen or short of the
// room below it that a cascade needs; or if the window is to be moved by
// its frame's corner, which Qt can place only once it knows the frame.
// Watches the window's first framing only, so a window the user moves
// stays where put.
class FramingWatch : public QObject {
public:
    // Names the watch among the window's children.
    static inline const QString name = QStringLiteral("framing watch");

    FramingWatch(QWidget& window, const QWidget& owner, const QMargins& expected, bool byFrameCorner)
        : QObject(&window), window(window), owner(&owner), expected(expected), byFrameCorner(byFrameCorner)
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
        if ((framed == expected && !byFrameCorner) || !owner) {
            deleteLater();
            return false;
        }
        // After the event that told the frame, not inside it; the watch
        // goes once the window is placed again, so that whoever waits for
        // the placement to settle does not see the first place as the last.
        QTimer::singleShot(0, this, [this] {
            if (owner)
                placeBesideOwner(window, owner);
            deleteLater();
        });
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
    bool byFrameCorner;
    bool watchingNative = false;
};

// The windows this module placed, so the next one of the same owner cascades from them.
std::vector<QPointer<QWidget>>& placedWindows()
{
    static std::vector<QPointer<QWidget>> placed;
    return placed;
}

// The owner's windows still open, in the order they were placed.
std::vector<WindowGeometry> openedBy(const QWidget& owner, const QWidget& except)
{
    std::vector<QPointer<QWidget>>& placed = placedWindows();
    placed.erase(std::remove(placed.begin(), placed.end(), nullptr), placed.end());
    std::vector<WindowGeometry> opened;
    for (const QPointer<QWidget>& w : placed) {
        const QWidget* parent = w->parentWidget();
        if (w != &except && w->isVisible() && parent && parent->window() == &owner)
            opened.push_back(expectedGeometry(*w, owner));
    }
    return opened;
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
                      int titleBar, int snap)
{
    titleBar = titleBarOrAssumed(titleBar);
    // In order of cost: opening exactly on another window; leaving less than
    // half of the title bar of one of those opened last in sight, and how
    // much of those it hides; leaving too little room below for the windows
    // that may follow (a place beside the owner that leaves none makes
    // those windows hide its title bar), by how much; stepping further down
    // from the window opened last than a cascade does, which spends the
    // room below sooner; covering the owner's bottom button row, where a
    // dialog keeps its command buttons; covering the owner at all, and
    // covering more of it.
    struct Cost {
        bool onAnother;
        TitleBarsInSight::Hidden hidden;
        int roomLacking;
        int belowCascade;
        std::int64_t buttonRowCover;
        bool ownerCovered;
        std::int64_t ownerCover;
        auto operator<=>(const Cost&) const = default;
    };
    const TRect buttonRow(owner.left, owner.bottom - owner.Height() / 4, owner.right, owner.bottom);
    const int leastStep = halfStep(titleBar, snap);
    const Cascade cascade{cascadeStep(screen, size, titleBar, snap), leastStep, (size.cx + 1) / 2 + snap,
                          roomToLeave(screen, size, opened.empty(), titleBar, snap)};
    const Reach reach(screen, size, static_cast<int>(titleBarsWeighed - 1) * leastStep);
    const std::vector<TRect> openedLast(opened.end() - std::ptrdiff_t(std::min(opened.size(), titleBarsWeighed)),
                                        opened.end());
    const TitleBarsInSight titleBars(openedLast, titleBar);
    const auto byPosition = [](const TPoint& a, const TPoint& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); };
    std::vector<TPoint> corners;
    for (const TRect& o : opened)
        corners.push_back(o.TopLeft());
    std::sort(corners.begin(), corners.end(), byPosition);
    const auto nearCorner = [&](const TPoint& p) {
        for (auto c = std::lower_bound(corners.begin(), corners.end(), TPoint(p.x - snap, p.y - snap), byPosition);
             c != corners.end() && c->x <= p.x + snap; ++c)
            if (std::abs(c->y - p.y) <= snap)
                return true;
        return false;
    };
    constexpr TitleBarsInSight::Hidden anyHidden{std::numeric_limits<int>::max(),
                                                 std::numeric_limits<std::int64_t>::max(),
                                                 std::numeric_limits<std::int64_t>::max()};

    TPoint best = reach.clamped(TPoint(owner.right, owner.top));
    std::optional<Cost> leastCost;
    for (const TPoint& p : candidatePlaces(owner, size, reach, openedLast, cascade)) {
        if (!reach.contains(p))
            continue;
        const TRect r(p, size);
        const std::int64_t ownerCover = overlapArea(r, owner);
        // The title bars last, the dearest to weigh: where even the least
        // they may hide cannot make the place the cheapest, they are not weighed.
        Cost cost{nearCorner(p),
                  titleBars.leastHidden(),
                  std::max(0, cascade.roomToLeave - (screen.bottom - r.bottom)),
                  opened.empty() ? 0 : std::max(0, p.y - (opened.back().top + cascade.step)),
                  overlapArea(r, buttonRow),
                  ownerCover > 0,
                  ownerCover};
        if (leastCost && !(cost < *leastCost))
            continue;
        const bool sameStart = leastCost && leastCost->onAnother == cost.onAnother;
        const std::optional<TitleBarsInSight::Hidden> hidden =
            titleBars.hiddenBy(r, sameStart ? leastCost->hidden : anyHidden);
        if (!hidden)
            continue;
        cost.hidden = *hidden;
        if (!leastCost || cost < *leastCost) {
            leastCost = cost;
            best = p;
        }
    }
    return best;
}

PlacedWindow placedWindow(const ScaledScreen& screen, const WindowGeometry& owner,
                          const std::vector<WindowGeometry>& opened, const TSize& client, const TSize& minimumClient,
                          const FrameMargins& margins)
{
    const DevicePixels device(screen);
    const TRect area = device.area(screen.area);
    const FrameMargins m = device.margins(margins);
    // Device-independent positions step over device pixels by up to this
    // many more than one: a frame that fills the screen could not be placed
    // on it, and a place this near another window's may round onto it.
    const int slack = static_cast<int>(std::ceil(screen.scale)) - 1;
    // How far a frame Qt shows may lie from the one asked for: its place
    // rounded, and its margins known only within as much.
    const int snap = 2 * slack;
    // A window larger than the screen shrinks to it, as far as it may, and
    // one too high to leave room below it for a cascade shrinks to leave
    // it: filling the screen's height, every window after it would hide
    // its title bar.
    const auto fitted = [&](int wanted, int minimum, int room) {
        return std::max(minimum, std::min(wanted, device.lengthWithin(room - slack)));
    };
    const TSize size(fitted(client.cx, minimumClient.cx, area.Width() - m.left - m.right),
                     fitted(client.cy, minimumClient.cy,
                            area.Height() - m.top - m.bottom - leastRoomToLeave(titleBarOrAssumed(m.top), snap)));
    const TSize deviceSize(device.length(size.cx), device.length(size.cy));
    const FrameMargins placing = device.marginsFitting(margins, deviceSize, area);
    std::vector<TRect> openedFrames;
    for (const WindowGeometry& w : opened)
        openedFrames.push_back(device.frame(w));
    const TPoint frame = newWindowPlace(
        device.frame(owner),
        TSize(deviceSize.cx + placing.left + placing.right, deviceSize.cy + placing.top + placing.bottom), area,
        openedFrames, placing.top, snap);
    // The client's place, which the window manager keeps, rather than the
    // frame's, which Qt cannot know before the window is framed.
    // A frame longer than the screen keeps the place asked for along that
    // side, its title bar on the screen, so that such frames too open apart.
    const auto highest = [](int want, int low, int high) { return high < low ? std::max(low, want) : high; };
    const FrameMargins& p = placing;
    const int x = device.positionWithin(
        frame.x + p.left, area.left + p.left,
        highest(frame.x + p.left, area.left + p.left, area.right - p.right - deviceSize.cx), screen.origin.x,
        &DevicePixels::x);
    const int y = device.positionWithin(
        frame.y + p.top, area.top + p.top,
        highest(frame.y + p.top, area.top + p.top, area.bottom - p.bottom - deviceSize.cy), screen.origin.y,
        &DevicePixels::y);
    // Along a side where the frame fits the screen only with the narrowest
    // margins Qt's figures allow, it is whole, if at all, at the screen's
    // edge; a client area's rounded place may not reach that, a frame's
    // corner does: the window is moved by it there.
    const TSize frameSize(deviceSize.cx + p.left + p.right, deviceSize.cy + p.top + p.bottom);
    const bool edgeOnlyX = m.left + m.right > p.left + p.right && frameSize.cx <= area.Width();
    const bool edgeOnlyY = m.top + m.bottom > p.top + p.bottom && frameSize.cy <= area.Height();
    std::optional<TPoint> frameCorner;
    if (edgeOnlyX || edgeOnlyY)
        frameCorner = TPoint(
            device.positionWithin(frame.x, area.left,
                                  edgeOnlyX ? area.left : highest(frame.x, area.left, area.right - frameSize.cx),
                                  screen.origin.x, &DevicePixels::x),
            device.positionWithin(frame.y, area.top,
                                  edgeOnlyY ? area.top : highest(frame.y, area.top, area.bottom - frameSize.cy),
                                  screen.origin.y, &DevicePixels::y));
    return PlacedWindow{TRect(TPoint(x, y), size), frameCorner};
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
    const QMargins margins = expectedMargins(window, *ownerWindow);
    const ScaledScreen scaled{toTRect(screen->availableGeometry()),
                              TPoint(screen->geometry().left(), screen->geometry().top()), screen->devicePixelRatio()};
    const PlacedWindow placed = placedWindow(
        scaled, WindowGeometry{toTRect(ownerWindow->geometry()), toFrameMargins(frameMarginsOf(*ownerWindow))},
        openedBy(*ownerWindow, window), TSize(window.width(), window.height()),
        TSize(window.minimumWidth(), window.minimumHeight()), toFrameMargins(margins));
    const TRect& client = placed.client;
    if (frameMarginsOf(window).isNull() || !placed.frameCorner) {
        window.setGeometry(QRect(client.left, client.top, client.Width(), client.Height()));
        if (frameMarginsOf(window).isNull() &&
            !window.findChild<QObject*>(FramingWatch::name, Qt::FindDirectChildrenOnly))
            new FramingWatch(window, *ownerWindow, margins, placed.frameCorner.has_value());
    } else {
        // Once framed, Qt knows the frame's margins in device pixels and
        // puts the client area that far from the frame's corner (before,
        // it cannot tell the one place from the other).
        window.resize(client.Width(), client.Height());
        window.windowHandle()->setFramePosition(QPoint(placed.frameCorner->x, placed.frameCorner->y));
    }
    std::vector<QPointer<QWidget>>& windows = placedWindows();
    if (std::find(windows.begin(), windows.end(), &window) == windows.end())
        windows.push_back(&window);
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
