/*
 * Wraps a QWidget in a TWindow that keeps a tree of parent and child windows and routes commands,
 * timers, sizes, mouse events and paints to registered handlers through runHandler. While a
 * handler runs, HandlerScope records the event-loop level it started at. A Destroy issued while a
 * handler waits under a nested event loop is parked in windowsWithWaitingWork, and so is a
 * deletion on close while any handler of the window or its children runs. The parked work is
 * retried from a queued call once a handler returns. The shared alive_ flag lets scopes and queued
 * calls notice that a window was deleted meanwhile.
 */
#include "platform/ui/window.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/inputhold.h"
#include "platform/ui/screen.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/windowwidget.h"
#include "platform/ui/qtgeometry.h"

#include <QCursor>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Windows whose destruction or deletion waits for a handler to return.
std::vector<std::pair<std::weak_ptr<bool>, TWindow*>> windowsWithWaitingWork;
// Set while a retry is queued, so several handlers returning before it runs still post only one
// retry.
bool retryPosted = false;

} // namespace

// A handler of the window runs while this lives.
class TWindow::HandlerScope {
public:
    // The flag is held by a shared copy so the destructor can still read it after a handler
    // deleted the window.
    explicit HandlerScope(TWindow& window) : window_(window), alive_(window.alive_)
    {
        // The level is recorded so handlerWaits can tell whether a nested event loop has started
        // since this handler began.
        window_.handlerLevels_.push_back(platform::eventLoopLevel());
        platform::handlerStarted();
    }
    ~HandlerScope()
    {
        // A window deleted during the handler has no handlerLevels_ left to pop.
        if (*alive_)
            window_.handlerLevels_.pop_back();
        platform::handlerEnded();
        if (!windowsWithWaitingWork.empty() && !retryPosted) {
            // From the queue: the handler returning now may be one of several
            // on the stack, and the caller may still use the window.
            retryPosted = true;
            QTimer::singleShot(0, [] {
                retryPosted = false;
                TWindow::retryWaitingWork();
            });
        }
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    TWindow& window_;
    std::shared_ptr<bool> alive_;
};

// The window registers with its parent at once, so the parent's destructor and Destroy reach it
// even before it has a widget.
TWindow::TWindow(TWindow* parent, const std::string& title) : parent_(parent), title_(title)
{
    if (parent_)
        parent_->children_.push_back(this);
}

// Clearing the flag first makes running HandlerScopes, queued deletions, parked retries and
// dispatchCommand treat the window as gone. Each child's destructor calls SetParent(nullptr),
// which takes it out of children_ and ends the loop.
TWindow::~TWindow()
{
    *alive_ = false;
    std::erase_if(windowsWithWaitingWork, [this](const auto& entry) { return entry.second == this; });
    // Children unregister themselves as they go.
    while (!children_.empty())
        delete children_.back();
    destroyWidget();
    SetParent(nullptr);
}

// Calling this again on a window that has a widget does nothing. A child window needs the parent's
// widget, so it fails while the parent has not been created. A top-level window only uses the
// parent's handle, if there is one.
bool TWindow::Create()
{
    if (IsWindow())
        return true;
    QWidget* parentWidget = nullptr;
    if (parent_)
        parentWidget = childWindow_ ? parent_->childParentWidget() : parent_->GetHandle();
    if (childWindow_ && !parentWidget)
        return false;
    QWidget* widget = createWidget(parentWidget);
    if (!widget)
        return false;
    widget_ = widget;
    ownsWidget_ = true;
    if (!title_.empty())
        platform::setWidgetText(*widget, title_);
    // SetupWindow may destroy the window, which is why the widget is tested again and IsWindow is
    // returned.
    SetupWindow();
    if (widget_ && !createHidden_)
        widget_->show();
    return IsWindow();
}

// Takes over a widget made elsewhere; destroyWidget will hide it and delete it later.
void TWindow::attachWidget(QWidget* widget)
{
    widget_ = widget;
    ownsWidget_ = true;
}

void TWindow::SetupWindow() { createChildren(); }

void TWindow::createChildren()
{
    // A child made now may add children of its own; walk a copy.
    std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        if (child->IsFlagSet(wfAutoCreate) && !child->IsWindow())
            child->Create();
}

void TWindow::CleanupWindow() {}

// The stored position is applied only when both width and height are positive; otherwise the
// widget keeps Qt's default size.
QWidget* TWindow::createWidget(QWidget* parentWidget)
{
    Qt::WindowFlags flags = childWindow_ ? Qt::Widget : Qt::Window;
    auto* widget = new platform::WindowWidget(this, parentWidget, flags);
    if (Attr.W > 0 && Attr.H > 0)
        widget->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    return widget;
}

QWidget* TWindow::childParentWidget() const { return widget_; }

QWidget* TWindow::layoutControl(int) const { return nullptr; }

// True while any handler of this window or any descendant is on the stack, at any level.
bool TWindow::handlerRuns() const
{
    return !handlerLevels_.empty() ||
           std::any_of(children_.begin(), children_.end(), [](const TWindow* child) { return child->handlerRuns(); });
}

// A handler that started below the current event-loop level is suspended under a nested loop, such
// as a modal dialog. For example, a handler that started at level 1 while the level is now 2
// waits.
bool TWindow::handlerWaits() const
{
    const int level = platform::eventLoopLevel();
    return std::any_of(handlerLevels_.begin(), handlerLevels_.end(), [level](int started) { return started < level; }) ||
           std::any_of(children_.begin(), children_.end(), [](const TWindow* child) { return child->handlerWaits(); });
}

// Keeps the return value for the later Destroy and parks the window until the waiting handler
// returns.
bool TWindow::destroyMustWait(int retVal)
{
    if (!IsWindow() || !handlerWaits())
        return false;
    pendingDestroy_ = retVal;
    windowsWithWaitingWork.emplace_back(alive_, this);
    return true;
}

// Swapping first means windows that park themselves again during the loop go into a fresh list
// instead of the one being walked.
void TWindow::retryWaitingWork()
{
    std::vector<std::pair<std::weak_ptr<bool>, TWindow*>> waiting;
    waiting.swap(windowsWithWaitingWork);
    for (const auto& [alive, window] : waiting) {
        // Asked at its turn: one finished before may have deleted it.
        const std::shared_ptr<bool> living = alive.lock();
        if (living && *living)
            window->finishWaitingWork(); // may put itself back
    }
}

// A pending destroy comes first; the destroy itself may schedule the deletion on close again.
void TWindow::finishWaitingWork()
{
    if (pendingDestroy_) {
        if (handlerWaits()) {
            windowsWithWaitingWork.emplace_back(alive_, this);
            return;
        }
        const int retVal = *pendingDestroy_;
        pendingDestroy_.reset();
        Destroy(retVal);
        return; // a deletion on close was scheduled anew
    }
    if (pendingDeletion_) {
        pendingDeletion_ = false;
        scheduleDeletion();
    }
}

void TWindow::runHandler(const std::function<void()>& fn)
{
    const HandlerScope running(*this);
    platform::guarded(fn);
}

// Children are destroyed with 0 before CleanupWindow, and the parent hears of it only once the
// widget is gone. A deferred destroy returns here before anything changes.
void TWindow::Destroy(int retVal)
{
    if (!IsWindow() || destroyMustWait(retVal))
        return;
    for (TWindow* child : std::vector<TWindow*>(children_))
        child->Destroy(0);
    CleanupWindow();
    destroyWidget();
    if (parent_)
        parent_->childDestroyed(this);
    if (IsFlagSet(wfDeleteOnClose))
        scheduleDeletion();
}

// The widget pointer is cleared before detaching, so calls made during the teardown already see a
// window without a widget. A widget the window does not own is only dropped, not hidden or
// deleted.
void TWindow::destroyWidget()
{
    for (auto& [id, timer] : timers_)
        delete timer;
    timers_.clear();
    QWidget* widget = widget_;
    widget_ = nullptr;
    if (!widget)
        return;
    if (auto* own = dynamic_cast<platform::WindowWidget*>(widget))
        own->detach();
    if (ownsWidget_) {
        // Deleted later: the widget may be in the middle of delivering the
        // event that destroyed it. Hidden now, it takes no further input.
        widget->hide();
        widget->deleteLater();
    }
}

// The weak pointer lets the queued call find out whether the window was deleted before it ran.
void TWindow::scheduleDeletion()
{
    std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, [this, alive] {
        if (!alive.lock() || !*alive.lock())
            return;
        // Not under a handler of its own or of a child: it would return into freed memory.
        if (handlerRuns()) {
            pendingDeletion_ = true;
            windowsWithWaitingWork.emplace_back(alive_, this);
            return;
        }
        delete this;
    });
}

bool TWindow::IsWindow() const { return widget_ != nullptr; }

// Any window with a widget among the children can veto the close, and then nothing is destroyed.
void TWindow::CloseWindow(int retVal)
{
    if (CanClose())
        Destroy(retVal);
}

bool TWindow::CanClose()
{
    // The loop walks a copy because CanClose of a child may change the list of children.
    for (TWindow* child : std::vector<TWindow*>(children_))
        if (child->IsWindow() && !child->CanClose())
            return false;
    return true;
}

void TWindow::EvClose() { CloseWindow(); }

bool TWindow::handleKey(int, unsigned) { return false; }

void TWindow::childDestroyed(TWindow*) {}

// Only the first enabler whose id matches runs. The loop walks a copy because the enabler may
// register more entries.
bool TWindow::dispatchCommandEnable(TCommandEnabler& enabler)
{
    bool handled = false;
    runHandler([&] {
        for (auto& [id, fn] : std::vector(enablers_)) {
            if (id == enabler.GetId()) {
                handled = true;
                fn(enabler);
                return;
            }
        }
    });
    return handled;
}

// Returns whether the window was visible before the call, so hiding a hidden window returns false.
bool TWindow::ShowWindow(int cmdShow)
{
    if (!widget_)
        return false;
    bool wasVisible = IsWindowVisible();
    if (cmdShow == SW_HIDE) {
        // The place a control leaves is its parent's again, painted from the
        // background even when the parent also repaints without erasing.
        if (wasVisible && parent_ && !widget_->isWindow() && widget_->parentWidget() == parent_->GetHandle()) {
            const QRect place = widget_->geometry();
            parent_->InvalidateRect(platform::toTRect(place), true);
        }
        // The frame position is recorded only for top-level windows; returnToHiddenPlace puts them
        // back there when shown.
        if (wasVisible && widget_->isWindow())
            hiddenAt_ = widget_->frameGeometry().topLeft();
        widget_->hide();
        return wasVisible;
    }
    // A window the program hid and shows again while another window has the
    // keyboard leaves it there: a key meant for that window (Return in
    // another application's message box) must not reach this one.
    if (hiddenAt_)
        platform::setTakesKeyboardWhenShown(*widget_, !platform::keyboardHeldElsewhere(*widget_));
    returnToHiddenPlace();
    switch (cmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget_->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget_->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget_->showNormal();
        break;
    default:
        widget_->show();
        break;
    }
    return wasVisible;
}

void TWindow::returnToHiddenPlace()
{
    if (!hiddenAt_)
        return;
    const QPoint place = *hiddenAt_;
    hiddenAt_.reset();
    // A window shown again without a position of its own is placed anew by
    // the window manager; an explicit one is kept.
    widget_->move(place);
    if (QWindow* window = widget_->windowHandle())
        window->setFramePosition(place);
}

bool TWindow::IsWindowVisible() const
{
    if (!widget_)
        return false;
    if (widget_->isWindow())
        return widget_->isVisible();
    // A child counts as visible when it would show inside its top-level window and was not itself
    // hidden, even while that top-level window is hidden.
    return widget_->isVisibleTo(widget_->window()) && !widget_->isHidden();
}

void TWindow::SetCaption(const std::string& caption)
{
    title_ = caption;
    if (widget_)
        platform::setWidgetText(*widget_, caption);
}

void TWindow::SetWindowText(const std::string& text) { SetCaption(text); }

std::string TWindow::GetWindowText() const { return widget_ ? platform::widgetText(*widget_) : title_; }

// Returns whether the window was disabled before the call. A window that already refuses input, or
// one that must keep focus, is switched through refuseInput, because setEnabled(false) would move
// focus away from it.
bool TWindow::EnableWindow(bool enable)
{
    if (!widget_)
        return false;
    const bool wasDisabled = !IsWindowEnabled();
    if (platform::refusesInput(widget_) || (!enable && keepsFocusWhenDisabled()))
        platform::refuseInput(widget_, !enable);
    else
        widget_->setEnabled(enable);
    return wasDisabled;
}

bool TWindow::keepsFocusWhenDisabled() const
{
    // Top-level windows always qualify, and so does a focused widget that can show that it refuses
    // input.
    return widget_->isWindow() ||
           (widget_->hasFocus() && dynamic_cast<const platform::ShowsInputRefusal*>(widget_.data()));
}

// A widget that refuses input counts as disabled even though Qt still has it enabled.
bool TWindow::IsWindowEnabled() const { return widget_ && widget_->isEnabled() && !platform::refusesInput(widget_); }

void TWindow::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool TWindow::HasFocus() const { return widget_ && widget_->hasFocus(); }

// Any id other than wait and cross gives the arrow cursor.
void TWindow::SetCursor(int cursorId)
{
    if (!widget_)
        return;
    switch (cursorId) {
    case IDC_WAIT:
        widget_->setCursor(Qt::WaitCursor);
        break;
    case IDC_CROSS:
        widget_->setCursor(Qt::CrossCursor);
        break;
    default:
        widget_->setCursor(Qt::ArrowCursor);
        break;
    }
}

void TWindow::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

// The pending area grows to the bounding box of all invalidated rectangles. For example,
// (0,0,10,10) and then (20,5,30,15) give (0,0,30,15). An erase request sticks until the next
// paint.
void TWindow::InvalidateRect(const TRect& rect, bool erase)
{
    if (!widget_ || rect.IsEmpty())
        return;
    if (!invalidated_ || invalidRect_.IsEmpty()) {
        invalidRect_ = rect;
    } else {
        invalidRect_ = TRect(std::min(invalidRect_.left, rect.left), std::min(invalidRect_.top, rect.top),
                             std::max(invalidRect_.right, rect.right), std::max(invalidRect_.bottom, rect.bottom));
    }
    invalidated_ = true;
    eraseNext_ = eraseNext_ || erase;
    widget_->update(rect.left, rect.top, rect.Width(), rect.Height());
}

void TWindow::UpdateWindow()
{
    if (!widget_ || !invalidated_)
        return;
    // Paints the pending area synchronously, instead of waiting for the event loop as update does.
    widget_->repaint(invalidRect_.left, invalidRect_.top, invalidRect_.Width(), invalidRect_.Height());
    invalidated_ = false; // controls paint without dispatchPaint
    eraseNext_ = false;
}

TRect TWindow::GetClientRect() const
{
    if (!widget_)
        return {};
    return TRect(0, 0, widget_->width(), widget_->height());
}

// Gives the client area's origin in screen coordinates together with the client size, not the
// frame.
TRect TWindow::GetWindowRect() const
{
    if (!widget_)
        return {};
    QPoint topLeft = widget_->mapToGlobal(QPoint(0, 0));
    return TRect(TPoint(topLeft.x(), topLeft.y()), TSize(widget_->width(), widget_->height()));
}

void TWindow::ScreenToClient(TPoint& point) const
{
    if (!widget_)
        return;
    QPoint p = widget_->mapFromGlobal(QPoint(point.x, point.y));
    point = TPoint(p.x(), p.y());
}

void TWindow::ClientToScreen(TPoint& point) const
{
    if (!widget_)
        return;
    QPoint p = widget_->mapToGlobal(QPoint(point.x, point.y));
    point = TPoint(p.x(), p.y());
}

void TWindow::MoveWindow(const TRect& rect, bool repaint)
{
    // Attr is kept even without a widget, so a later Create places the widget there.
    Attr.X = rect.left;
    Attr.Y = rect.top;
    Attr.W = rect.Width();
    Attr.H = rect.Height();
    if (!widget_)
        return;
    widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    if (repaint)
        widget_->update();
}

// The window leaves its old parent's children list and joins the new one. The widget is not
// reparented here.
void TWindow::SetParent(TWindow* newParent)
{
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
}

// Returns the first direct child with that id; grandchildren are not searched.
TWindow* TWindow::ChildWithId(int id) const
{
    for (TWindow* child : children_)
        if (child->Attr.Id == id)
            return child;
    return nullptr;
}

// Without a widget no timer is made and 0 is returned. An existing timer with the same id is
// replaced. The timer is a child of the widget and the connection's context, so deleting it also
// drops the connection.
UINT TWindow::SetTimer(UINT timerId, UINT milliseconds)
{
    if (!widget_)
        return 0;
    KillTimer(timerId);
    auto* timer = new QTimer(widget_);
    timer->setInterval(static_cast<int>(milliseconds));
    QObject::connect(timer, &QTimer::timeout, timer, [this, timerId] { dispatchTimer(timerId); });
    timer->start();
    timers_[timerId] = timer;
    return timerId;
}

// Returns false for an id that has no timer.
bool TWindow::KillTimer(UINT timerId)
{
    auto it = timers_.find(timerId);
    if (it == timers_.end())
        return false;
    delete it->second;
    timers_.erase(it);
    return true;
}

void TWindow::NotifyParent(int id, int code)
{
    if (parent_)
        parent_->dispatchCommand(TNotification{id, code, this});
}

QWidget* TWindow::GetHandle() const { return widget_; }

// The first entry matching both id and code handles the notification; if none matches,
// defaultCommand decides.
bool TWindow::dispatchCommand(const TNotification& notification)
{
    // A window being destroyed has lost what its handlers use: a control that
    // goes with it may still notify (the focus leaving an edit as it hides).
    if (!*alive_)
        return false;
    bool handled = false;
    runHandler([&] {
        for (const CommandEntry& entry : commands_) {
            if (entry.id == notification.id && entry.code == notification.code) {
                // The handler may register further entries; keep it alive while it runs.
                CommandHandler fn = entry.fn;
                handled = true;
                fn(notification);
                return;
            }
        }
        handled = defaultCommand(notification);
    });
    return handled;
}

bool TWindow::defaultCommand(const TNotification&) { return false; }

// Every timer handler receives every timer id, and the loop walks a copy in case a handler
// registers more.
void TWindow::dispatchTimer(UINT timerId)
{
    runHandler([&] {
        auto handlers = timerHandlers_;
        for (auto& fn : handlers)
            fn(timerId);
    });
}

void TWindow::dispatchSize(UINT sizeType, const TSize& clientSize)
{
    runHandler([&] {
        auto handlers = sizeHandlers_;
        for (auto& fn : handlers)
            fn(sizeType, clientSize);
    });
}

// Only the first handler registered for the event runs.
void TWindow::dispatchMouse(MouseEvent event, UINT modKeys, const TPoint& point)
{
    runHandler([&] {
        for (const MouseEntry& entry : std::vector<MouseEntry>(mouseHandlers_)) {
            if (entry.event == event) {
                entry.fn(modKeys, point);
                return;
            }
        }
    });
}

// The invalid state is reset even when there is no paint handler, so a later InvalidateRect starts
// a new area. The background fill uses the widget palette's window brush over the dirty rectangle
// only.
bool TWindow::dispatchPaint(QPainter& painter, const TRect& dirty)
{
    // A paint the program did not ask for (the window shown, uncovered or
    // resized) starts from the background.
    bool erase = eraseNext_ || !invalidated_;
    invalidated_ = false;
    eraseNext_ = false;
    invalidRect_ = TRect();
    if (!paintHandler_)
        return false;
    if (erase)
        painter.fillRect(dirty.left, dirty.top, dirty.Width(), dirty.Height(), widget_->palette().window());
    runHandler([&] { paintHandler_(painter, erase, dirty); });
    return true;
}
