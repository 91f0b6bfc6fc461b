#include "platform/ui/controlcaption.h"

#include "platform/ui/qttext.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <utility>

namespace platform {
namespace {

// The property by which a named control keeps the widget of its caption.
constexpr const char* captionProperty = "kestrovaCaption";

// How far a caption may lie from what it names, in dialog units: about two
// lines of text.
constexpr int farthestCaption = 16;

struct Span {
    int from; // inclusive
    int to;   // exclusive
    bool overlaps(const Span& other) const { return from < other.to && other.from < to; }
};

Span across(const ControlResource& c) { return {c.x, c.x + c.cx}; }
Span down(const ControlResource& c) { return {c.y, c.y + c.cy}; }

// Whether a and b stand on one line of text: the middle of each within the
// other's height (a tall frame beside a control is not its caption).
bool sameRow(const ControlResource& a, const ControlResource& b)
{
    const auto middleWithin = [](const ControlResource& m, const ControlResource& span) {
        const int twiceMiddle = 2 * m.y + m.cy;
        return 2 * span.y <= twiceMiddle && twiceMiddle <= 2 * (span.y + span.cy);
    };
    return middleWithin(a, b) && middleWithin(b, a);
}

// Whether caption s stands on the left of list c at its top: level with its
// upper half, or with the top of its first line, as a caption set beside a
// list's top edge stands. A caption on the right of a list names what lies
// beyond it.
bool levelWithListTop(const ControlResource& s, const ControlResource& c)
{
    const int twiceMiddle = 2 * s.y + s.cy;
    return c.kind == ControlKind::ListBox && s.cy < c.cy && 2 * (c.y - s.cy) <= twiceMiddle &&
           twiceMiddle <= 2 * c.y + c.cy;
}

bool showsText(const ControlResource& c)
{
    return c.kind == ControlKind::Static && !c.text.empty() && !(c.flags & (style::etchedFrame | style::whiteFrame));
}

// Controls that stand between a caption and what it names; texts, icons and
// frames do not.
bool separates(const ControlResource& c)
{
    return c.kind != ControlKind::Static && c.kind != ControlKind::Icon && c.kind != ControlKind::GroupBox;
}

// Whether some control of the layout other than a and b lies in the gap
// spanned by x and y.
bool gapHoldsControl(const DialogResource& layout, const ControlResource& a, const ControlResource& b, Span x,
                     Span y)
{
    for (const ControlResource& c : layout.controls)
        if (&c != &a && &c != &b && separates(c) && across(c).overlaps(x) && down(c).overlaps(y))
            return true;
    return false;
}

enum class Side { left, right, above };

// How far caption s lies from control c on side, or -1 when it does not lie there.
int distance(const ControlResource& c, const ControlResource& s, Side side)
{
    switch (side) {
    case Side::left:
        return (sameRow(s, c) || levelWithListTop(s, c)) && s.x + s.cx <= c.x ? c.x - (s.x + s.cx) : -1;
    case Side::right:
        return sameRow(s, c) && s.x >= c.x + c.cx ? s.x - (c.x + c.cx) : -1;
    case Side::above:
        return across(s).overlaps(across(c)) && s.y + s.cy <= c.y ? c.y - (s.y + s.cy) : -1;
    }
    return -1;
}

// The gap between c and s on side, where another control would part them.
std::pair<Span, Span> gapBetween(const ControlResource& c, const ControlResource& s, Side side)
{
    const Span rows{std::max(c.y, s.y), std::min(c.y + c.cy, s.y + s.cy)};
    const Span columns{std::max(c.x, s.x), std::min(c.x + c.cx, s.x + s.cx)};
    switch (side) {
    case Side::left:
        return {{s.x + s.cx, c.x}, rows};
    case Side::right:
        return {{c.x + c.cx, s.x}, rows};
    case Side::above:
        break;
    }
    return {columns, {s.y + s.cy, c.y}};
}

int innermostGroup(const DialogResource& layout, size_t index)
{
    const ControlResource& c = layout.controls[index];
    int found = -1;
    long smallest = LONG_MAX;
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlResource& g = layout.controls[i];
        const bool round = g.kind == ControlKind::GroupBox && g.x <= c.x && g.y <= c.y &&
                           c.x + c.cx <= g.x + g.cx && c.y + c.cy <= g.y + g.cy;
        const long area = static_cast<long>(g.cx) * g.cy;
        if (round && area < smallest) {
            found = static_cast<int>(i);
            smallest = area;
        }
    }
    return found;
}

int nearestCaption(const DialogResource& layout, size_t index, Side side)
{
    const ControlResource& c = layout.controls[index];
    const int group = innermostGroup(layout, index);
    int found = -1;
    int nearest = INT_MAX;
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlResource& s = layout.controls[i];
        if (i == index || !showsText(s))
            continue;
        const int d = distance(c, s, side);
        // A group box's frame parts what it holds from what lies outside.
        if (d < 0 || d > farthestCaption || d >= nearest || innermostGroup(layout, i) != group)
            continue;
        const auto [x, y] = gapBetween(c, s, side);
        if (!gapHoldsControl(layout, c, s, x, y)) {
            found = static_cast<int>(i);
            nearest = d;
        }
    }
    return found;
}

// Sliders and progress bars show no text: their own text, if any, is their name.
bool namedByOwnText(const ControlResource& c)
{
    return (c.kind == ControlKind::Slider || c.kind == ControlKind::ProgressBar) && !c.text.empty();
}

bool namedByCaption(const ControlResource& c)
{
    switch (c.kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::Slider:
    case ControlKind::ProgressBar:
        return !namedByOwnText(c);
    default:
        return false;
    }
}

QString captionText(const QWidget& caption)
{
    if (auto* label = qobject_cast<const QLabel*>(&caption))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&caption))
        return group->title();
    return {};
}

QWidget* captionOf(const QWidget& control)
{
    return qobject_cast<QWidget*>(control.property(captionProperty).value<QObject*>());
}

// A reader hears only what the screen shows: a caption hidden while its
// control shows names nothing. Hidden together, they show together again.
void nameFromShownCaption(QWidget& control)
{
    const QWidget* caption = captionOf(control);
    if (!caption)
        return;
    const bool captionShows = !caption->isHidden() || control.isHidden();
    control.setAccessibleName(captionShows ? nameFromCaption(captionText(*caption)) : QString());
}

// Names a control again when the program hides or shows it or its caption.
class ShownWatcher : public QObject {
public:
    explicit ShownWatcher(QWidget& watched) : QObject(&watched) { watched.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShowToParent && event->type() != QEvent::HideToParent)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (captionOf(*widget))
            nameFromShownCaption(*widget);
        else
            captionTextChanged(*widget);
        return false;
    }
};

void watchShown(QWidget& widget)
{
    const QObjectList& children = widget.children();
    if (std::none_of(children.begin(), children.end(), [](QObject* c) { return dynamic_cast<ShownWatcher*>(c); }))
        new ShownWatcher(widget);
}

} // namespace

int captionIndex(const DialogResource& layout, size_t index)
{
    for (Side side : {Side::left, Side::right, Side::above})
        if (int found = nearestCaption(layout, index, side); found >= 0)
            return found;
    return innermostGroup(layout, index);
}

QString nameFromCaption(const QString& caption)
{
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // the mark goes; "&&" leaves one "&"
        name += caption[i];
    }
    while (!name.isEmpty() && (name.back().isSpace() || name.back() == QLatin1Char(':')))
        name.chop(1);
    return name;
}

void nameLayoutControls(const DialogResource& layout, const LayoutControls& controls)
{
    for (size_t i = 0; i < layout.controls.size() && i < controls.size(); ++i) {
        const ControlResource& c = layout.controls[i];
        QWidget* control = controls[i].second;
        if (namedByOwnText(c)) {
            control->setAccessibleName(nameFromCaption(toQt(c.text)));
            continue;
        }
        if (!namedByCaption(c))
            continue;
        const int caption = captionIndex(layout, i);
        if (caption < 0)
            continue;
        QWidget* captionWidget = controls[static_cast<size_t>(caption)].second;
        control->setProperty(captionProperty, QVariant::fromValue(static_cast<QObject*>(captionWidget)));
        nameFromShownCaption(*control);
        watchShown(*control);
        watchShown(*captionWidget);
    }
}

void captionTextChanged(QWidget& caption)
{
    QWidget* window = caption.parentWidget();
    if (!window)
        return;
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && captionOf(*control) == &caption)
            nameFromShownCaption(*control);
    }
}

} // namespace platform
