#include "platform/ui/inputhold.h"

#include "platform/ui/keytracker.h"
#include "platform/ui/refusalaccessibility.h"
#include "platform/ui/screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<InputHold::Takers> holds; // innermost last
int runningHandlers = 0;
std::vector<QPointer<QWidget>> answering;
std::vector<QPointer<QWidget>> heldCloses;
bool replayPosted = false;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The widget an event for watched goes to (a shortcut's is its widget's,
// a window's its top-level widget), or nullptr when it goes to no widget.
// Found through Qt's map of native windows: the gate asks for every event.
QWidget* widgetOf(QObject* watched)
{
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched);
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window->handle() ? QWidget::find(window->winId()) : nullptr; // no native window: no widget's
    if (auto* parent = watched->parent(); parent && parent->isWidgetType())
        return static_cast<QWidget*>(parent); // a shortcut of a widget
    return nullptr;
}

// The widget a popup pops up from, or nullptr for any other window.
QWidget* popupOwner(const QWidget* window)
{
    return window->windowType() == Qt::Popup ? window->parentWidget() : nullptr;
}

// The top-level window of widget (a popup counts as the window it pops up from).
QWidget* topLevelOf(const QWidget* widget)
{
    QWidget* window = nullptr;
    while (widget) {
        window = widget->window();
        widget = popupOwner(window);
    }
    return window;
}

// The widgets that refuse input, each with its own focus policy (a control's,
// given back when it takes input again) and the connection that takes it out
// when it is destroyed: a widget made later at its address does not refuse.
struct Refusal {
    Qt::FocusPolicy focusPolicy;
    QMetaObject::Connection untilDestroyed;
};
std::unordered_map<const QObject*, Refusal> refusals;

// The top-level windows a modal window blocks now, each with the connection
// that takes it out when it is destroyed.
std::unordered_map<const QObject*, QMetaObject::Connection> modallyBlocked;

bool modallyBlockedWindow(const QWidget* window) { return modallyBlocked.count(window) > 0; }

// Qt tells a window when a modal window starts to block it and when it stops:
// the one fact that also keeps the mouse and keys from it.
class ModalBlockWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // Qt's window hands the event to its widget, which hands it to each
        // of its controls: the window's own is the one that counts.
        if (!window->isWindow() || (type == QEvent::WindowBlocked) == modallyBlockedWindow(window))
            return false;
        const RefusalAnnouncement announcement(window);
        if (type == QEvent::WindowBlocked) {
            auto untilDestroyed =
                QObject::connect(window, &QObject::destroyed, [](QObject* gone) { modallyBlocked.erase(gone); });
            modallyBlocked.emplace(window, untilDestroyed);
        } else {
            const auto found = modallyBlocked.find(window);
            QObject::disconnect(found->second);
            modallyBlocked.erase(found);
        }
        return false;
    }
};

bool takesInput(const QWidget* window)
{
    if (!window)
        return false;
    if (qobject_cast<const QMessageBox*>(window))
        return true; // a box asks for its answer, whoever shows it
    if (holds.back() == InputHold::Takers::none)
        return false;
    return std::any_of(answering.begin(), answering.end(),
                       [window](const QPointer<QWidget>& taker) { return taker.data() == window; });
}

// Whether there is a window and its input is dropped now.
bool blocked(QWidget* window) { return window && inputDroppedAt(window); }

std::vector<QPointer<QWidget>> boxes; // shown over blocked windows, innermost last

} // namespace

// Acts on a window once show() has made its window, before the window is
// mapped. Made there, not by winId(): that marks the widget native, and Qt
// then makes every control of the window it belongs to (a box's owner) a
// native window of its own.
class BoxOverBlockedWindows::BeforeMapping : public QObject {
public:
    BeforeMapping(QWidget* window, std::function<void()> act) : act_(std::move(act))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends the show event between making the window and mapping it.
        if (event->type() == QEvent::Show && act_) {
            watched->removeEventFilter(this);
            std::exchange(act_, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> act_;
};

namespace {

// Whether the box blocks window: the window drops input, or it is the owner
// of a box that blocks its owner through Qt. When a window such a box blocks
// takes the keyboard, Qt's X11 plugin hands the keyboard on to the box's
// owner rather than to the box, and then counts the owner active: the keys
// the user gives the box would reach the owner, which Qt's block drops.
bool blocksWindow(const QWidget* box, QWidget* window)
{
    if (blocked(window))
        return true;
    const QWidget* owner = box->parentWidget();
    return owner && box->windowModality() != Qt::NonModal && window == owner->window();
}

// The user turned to a blocked window: the box that blocks it comes forward.
void bringBoxForward(QWidget* window)
{
    if (boxes.empty() || !window || !window->isWindow())
        return;
    QWidget* box = boxes.back();
    if (!box || !box->isVisible() || box == window || !blocksWindow(box, window))
        return;
    box->raise();
    box->activateWindow();
}

void replayHeldCloses();

void replayWhenIdle()
{
    if (heldCloses.empty() || !holds.empty() || runningHandlers > 0 || replayPosted || !qApp)
        return;
    replayPosted = true;
    QTimer::singleShot(0, qApp, [] {
        replayPosted = false;
        replayHeldCloses();
    });
}

// The user's close requests, made while the program waited, as the user made them.
void replayHeldCloses()
{
    if (!holds.empty() || runningHandlers > 0)
        return; // the hold or handler running now replays them when it ends
    std::vector<QPointer<QWidget>> closes;
    closes.swap(heldCloses);
    for (const QPointer<QWidget>& window : closes) {
        if (!window)
            continue;
        QCloseEvent close;
        QApplication::sendEvent(window, &close);
    }
}

class InputGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (holds.empty() && refusals.empty())
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Close)
            return holdClose(watched, event);
        if (type == QEvent::WindowActivate && watched->isWidgetType())
            bringBoxForward(static_cast<QWidget*>(watched));
        if (!isUserInput(type))
            return false;
        QWidget* target = widgetOf(watched);
        if (!inputDroppedAt(target))
            return false;
        // A click raises its window with the window manager, over the box
        // that blocks it, even when that window already had the keyboard.
        if (type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress)
            bringBoxForward(topLevelOf(target));
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            noteKeyEvent(*static_cast<QKeyEvent*>(event));
        // An accepted override keeps the key from triggering a shortcut.
        if (type == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    // Under a hold, a close the user asks of a window that takes no input
    // waits until the hold ends.
    static bool holdClose(QObject* watched, QEvent* event)
    {
        if (holds.empty() || !watched->isWidgetType())
            return false; // Qt hands the window's close to its widget next
        QWidget* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || takesInput(topLevelOf(window)))
            return false;
        if (std::none_of(heldCloses.begin(), heldCloses.end(),
                         [window](const QPointer<QWidget>& held) { return held.data() == window; }))
            heldCloses.emplace_back(window);
        event->ignore(); // an accepted close would hide the window
        return true;
    }
};

QPointer<InputGate> gate;

// Asked first, before the frames' accelerators and the key tracker: put
// first again by the first of nested holds and by the first refusal, as
// filters installed meanwhile would come before it.
void putGateFirst()
{
    if (!qApp)
        return;
    if (!gate)
        gate = new InputGate(qApp);
    qApp->installEventFilter(gate);
}

} // namespace

void beginInputHold(InputHold::Takers takers)
{
    if (holds.empty())
        putGateFirst();
    holds.push_back(takers);
}

void endInputHold()
{
    if (!holds.empty())
        holds.pop_back();
    replayWhenIdle();
}

std::optional<InputHold::Takers> innermostInputHold()
{
    return holds.empty() ? std::nullopt : std::optional(holds.back());
}

void refuseInput(QWidget* widget, bool refuse)
{
    if (!widget || refusesInput(widget) == refuse)
        return;
    const RefusalAnnouncement announcement(widget);
    if (refuse) {
        if (refusals.empty())
            putGateFirst();
        auto untilDestroyed = QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { refusals.erase(gone); });
        refusals.emplace(widget, Refusal{widget->focusPolicy(), untilDestroyed});
        if (!widget->isWindow())
            widget->setFocusPolicy(Qt::NoFocus); // the focus it has stays
    } else {
        const auto found = refusals.find(widget);
        QObject::disconnect(found->second.untilDestroyed);
        if (!widget->isWindow())
            widget->setFocusPolicy(found->second.focusPolicy);
        refusals.erase(found);
    }
    if (auto* shows = dynamic_cast<ShowsInputRefusal*>(widget))
        shows->inputRefusalChanged();
}

bool refusesInput(const QWidget* widget) { return widget && refusals.count(widget) > 0; }

bool inputRefusedAt(const QWidget* widget)
{
    if (refusals.empty() && modallyBlocked.empty())
        return false;
    for (; widget; widget = widget->isWindow() ? popupOwner(widget) : widget->parentWidget())
        if (refusesInput(widget) || (widget->isWindow() && modallyBlockedWindow(widget)))
            return true;
    return false;
}

void followModalBlocking()
{
    static QPointer<ModalBlockWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new ModalBlockWatcher(qApp);
    qApp->installEventFilter(watcher);
}

bool inputDroppedAt(const QWidget* widget)
{
    return inputRefusedAt(widget) || (!holds.empty() && !takesInput(topLevelOf(widget)));
}

int eventLoopLevel() { return QThread::currentThread()->loopLevel() + static_cast<int>(holds.size()); }

void handlerStarted() { ++runningHandlers; }

void handlerEnded()
{
    --runningHandlers;
    replayWhenIdle();
}

BoxOverBlockedWindows::BoxOverBlockedWindows(QWidget* box) : box_(box)
{
    if (!box || (holds.empty() && refusals.empty()))
        return;
    boxes.emplace_back(box);
    QWidget* over = QApplication::activeWindow();
    // The keys the user gives next answer the box, not a window that would
    // drop them; one that still takes input, or another program, keeps the
    // keyboard. The window active may also be a box just answered, on its way.
    const bool keyboardHere = applicationHasKeyboard() &&
                              (!over || !over->isVisible() || blocked(over));
    // Over the window the user worked in when it is blocked, else over the
    // first window that refuses input; an owned box stays above its owner already.
    if (box->parentWidget()) {
        over = nullptr;
    } else if (!blocked(over)) {
        over = nullptr;
        for (const auto& refusal : refusals) {
            // Every widget refusing input is alive: it leaves the set as it is destroyed.
            auto* widget = static_cast<QWidget*>(const_cast<QObject*>(refusal.first));
            if (widget->isWindow() && widget->isVisible()) {
                over = widget;
                break;
            }
        }
    }
    if (over == box)
        over = nullptr;
    beforeMapping_ = std::make_unique<BeforeMapping>(box, [box, keyboardHere, beneath = QPointer<QWidget>(over)] {
        // Qt asks the window manager for the box's activation once it is mapped.
        if (keyboardHere)
            box->activateWindow();
        // Tells the window manager whose the box is.
        if (beneath && beneath->windowHandle())
            box->windowHandle()->setTransientParent(beneath->windowHandle());
    });
}

BoxOverBlockedWindows::~BoxOverBlockedWindows()
{
    const auto found = std::find(boxes.begin(), boxes.end(), box_);
    if (found != boxes.end())
        boxes.erase(found);
}

AnswersDuringWaits::AnswersDuringWaits(QWidget* window) : window_(window)
{
    if (window)
        answering.emplace_back(window);
}

AnswersDuringWaits::~AnswersDuringWaits()
{
    const auto found = std::find_if(answering.begin(), answering.end(),
                                    [this](const QPointer<QWidget>& taker) { return taker == window_; });
    if (found != answering.end())
        answering.erase(found);
}

} // namespace platform
