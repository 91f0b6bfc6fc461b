#pragma once
// The user's mouse and keyboard as the window system gives them: input made
// by the X server's test extension on a connection of its own, so the X
// server queues it for whichever window it reaches and the program takes it
// as it takes a real user's. Also what the window manager says of the
// windows, and markers that tell when the program has read everything the
// X server sent it before them.

#include <QPoint>
#include <QWidget>

#include <vector>

namespace kestrova::test {

class SystemInput {
public:
    SystemInput();
    ~SystemInput();
    SystemInput(const SystemInput&) = delete;
    SystemInput& operator=(const SystemInput&) = delete;

    // Whether the display and its test extension answer.
    bool ready() const;

    void moveTo(QPoint global);
    void pressButton();
    void releaseButton();
    void click(QPoint global);
    void doubleClick(QPoint global);
    // Presses at from, moves there to to in steps and releases.
    void drag(QPoint from, QPoint to);

    enum class Key { enter, keypadEnter, escape, space, altF4 };
    void pressKey(Key key);
    void releaseKey(Key key);
    void tapKey(Key key);

    // Asks the window manager to give window the keyboard, as a taskbar does.
    void activate(WId window);
    WId activeWindow();
    // The managed windows from the bottom of the stack to its top.
    std::vector<WId> stackingOrder();
    bool stackedAbove(WId upper, WId lower);
    // The X windows made by the program that made ofProgram (its own X
    // connection), and how many of them lie inside another of its windows
    // (native child windows: a top-level's parent is the window manager's frame).
    struct ProgramWindows {
        int all = 0, insideItsOwn = 0;
    };
    ProgramWindows windowsOfProgram(WId ofProgram);

    // Runs events until the window manager has handled all the input made
    // so far: it answers a request sent after that input (the frame that
    // window, a window of the program it does not manage, would get), and
    // handles its events in order. False at the bound.
    bool windowManagerCaughtUp(WId window);

    // Sends window a message of no meaning to the program, after all the
    // input made so far; markerRead tells when the program has read it.
    int sendMarker(WId window);
    static bool markerRead(int marker);
    // Button presses and close requests the program has read from the X
    // server so far (input it leaves queued is not read).
    static int buttonPressesRead();
    static int closeRequestsRead();

private:
    struct Connection;
    Connection* connection_;
};

} // namespace kestrova::test
