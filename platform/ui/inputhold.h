#pragma once
// Holding the user's input back while the program waits inside a handler
// (a pump of a long operation, the wait for another program's lock): keys,
// clicks, the wheel, shortcuts and close requests reach only the windows that
// answer during waits (a progress window, a dialog running its own exchange)
// and message boxes, and during the strictest holds not even those windows.
// Other input is dropped, but keys still set the key state (F4 stops long
// operations), and a close the user asked for is carried out once no handler
// of the program runs and no hold is in force. Holds nest.
//
// A widget may also refuse input as Win32's disabled window does: input to
// it, or to a control inside it, is dropped, and the keyboard focus stays
// where it is. Qt's disabled widget loses the focus and gets it back on
// enable, and a screen reader speaks each loss and return as a move. A
// screen reader's actions are dropped alike (refusalaccessibility.h).
//
// It also keeps the depth of the loops that run events (Qt's loops and the
// holds, which are the program's pumps), so a window can tell whether one of
// its handlers is waiting in a deeper loop.

#include "platform/base/uiservices.h"

#include <QPointer>

#include <memory>
#include <optional>

class QWidget;

namespace platform {

void beginInputHold(InputHold::Takers takers);
void endInputHold();
// Who may take input under the innermost hold; nothing without a hold.
std::optional<InputHold::Takers> innermostInputHold();

// The widget refuses input, or takes it again. A control refusing input
// takes no focus from Tab or a click meanwhile, and one that shows refusals
// (ShowsInputRefusal) is told of each change.
void refuseInput(QWidget* widget, bool refuse);
// Whether the widget refuses input itself (not through a window it lies in).
bool refusesInput(const QWidget* widget);
// Whether input to the widget is dropped: it, or a control or window it lies
// in, refuses input, or a modal window (a dialog, a message box) blocks the
// window it lies in. A window another window belongs to (a message box's
// owner) does not count.
bool inputRefusedAt(const QWidget* widget);
// From now on, for as long as the application lives, a window that Qt's
// modal blocking keeps from the mouse and keys refuses input too, from the
// moment Qt tells it that it is blocked until it tells it that it is not;
// a listening screen reader is told of each of its controls then.
void followModalBlocking();
// Whether the user's input to the widget is dropped now: it is refused there,
// or a hold is in force that the widget's window does not answer during.
bool inputDroppedAt(const QWidget* widget);

// A control that draws itself disabled while it refuses input, so that it
// can keep the keyboard focus when disabled.
class ShowsInputRefusal {
public:
    virtual void inputRefusalChanged() = 0;

protected:
    ~ShowsInputRefusal() = default;
};

// The number of event loops running now, the program's pumps included.
int eventLoopLevel();

// Handlers of the program's windows count themselves in and out, so held
// closes wait until none runs.
void handlerStarted();
void handlerEnded();

// A message box shown while windows refuse input or a hold is in force: it
// takes the keyboard from the blocked window the user worked in, stays above
// that window (the window manager raises a window's transients with it), and
// comes forward, with the keyboard, whenever the user turns to a window it
// blocks, by a click, its title bar or the window switcher. Made before the
// box shows; for as long as it lives.
class BoxOverBlockedWindows {
public:
    explicit BoxOverBlockedWindows(QWidget* box);
    ~BoxOverBlockedWindows();
    BoxOverBlockedWindows(const BoxOverBlockedWindows&) = delete;
    BoxOverBlockedWindows& operator=(const BoxOverBlockedWindows&) = delete;

private:
    class BeforeMapping;
    QPointer<QWidget> box_;
    std::unique_ptr<BeforeMapping> beforeMapping_;
};

// A top-level window that takes the user's input during waits while this lives.
class AnswersDuringWaits {
public:
    explicit AnswersDuringWaits(QWidget* window);
    ~AnswersDuringWaits();
    AnswersDuringWaits(const AnswersDuringWaits&) = delete;
    AnswersDuringWaits& operator=(const AnswersDuringWaits&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace platform
