/*
 * Drives the X server as a user would, through the XTest extension: it moves and clicks the
 * pointer, presses keys, asks the window manager to activate a window or report frame extents, and
 * reads root-window properties for the active window and the stacking order. Each request is
 * followed by XSync, so the server has taken it before the call returns. A native event filter,
 * installed once by the first SystemInput that opens a display and shared by all later ones,
 * counts what the program under test reads: button presses, close requests and the numbered
 * markers from sendMarker. A test can therefore tell when the program has caught up with the input
 * sent so far. The other calls use the display without checking it, so ready must be true first.
 */
#include "tests/app/windowmanager/systeminput.h"

#include "tests/support/boundedwait.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kestrova::test {
namespace {

// The atom interned from this name tags sendMarker's client messages; the filter keeps those
// messages from Qt and records their number.
constexpr const char* markerName = "KESTROVA_TEST_MARKER";

// The head of the input extension's (XI2) device event as the X protocol
// lays it out, up to the device that made the event.
struct InputExtensionDeviceEvent {
    uint8_t responseType, extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType, deviceId;
    uint32_t time, detail, root, event, child;
    int32_t rootX, rootY, eventX, eventY;
    uint16_t buttonsLength, valuatorsLength, sourceId;
};

// One press of a button as the program reads it. The input extension sends
// each press once for the device that made it, which the program asks for,
// and once for the master pointer, which a window manager's grab may take;
// the device's own (deviceId equal to sourceId) stands for the press.
bool isOneButtonPress(int kind, const void* message, int inputExtension)
{
    // Core X presses count as they are; only generic events can be input-extension presses.
    if (kind == XCB_BUTTON_PRESS)
        return true;
    if (kind != XCB_GE_GENERIC)
        return false;
    const auto* head = static_cast<const xcb_ge_generic_event_t*>(message);
    constexpr int inputExtensionButtonPress = 4; // XI_ButtonPress
    // An input-extension event is a generic event whose extension byte is the extension's major
    // opcode; any other generic event is not a press.
    if (head->extension != inputExtension || head->event_type != inputExtensionButtonPress)
        return false;
    // xcb keeps the full sequence number after the first 32 bytes of the
    // wire's event, ahead of the rest.
    constexpr size_t wireHead = 32, xcbSequence = 4;
    // The first 32 bytes are copied as they are; the rest is taken from 4 bytes further on, past
    // xcb's full sequence. For example, deviceId at offset 10 comes from the first copy, while
    // sourceId at struct offset 52 is read from message offset 56.
    InputExtensionDeviceEvent event{};
    std::memcpy(&event, message, wireHead);
    std::memcpy(reinterpret_cast<char*>(&event) + wireHead,
                static_cast<const char*>(message) + wireHead + xcbSequence, sizeof event - wireHead);
    return event.deviceId == event.sourceId;
}

// The markers the program has read, seen before Qt handles the X events.
class MarkerWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent with XSendEvent; masking it off lets markers and
        // close requests sent by another client count like any others.
        const int kind = event->response_type & 0x7f;
        if (isOneButtonPress(kind, message, inputExtension))
            ++buttonPresses;
        // Presses are counted but passed on (false), so Qt still handles them.
        if (kind != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // A window manager's close arrives as WM_PROTOCOLS carrying WM_DELETE_WINDOW; it is
        // counted and still passed on to Qt.
        if (client->type == protocols && client->data.data32[0] == deleteWindow)
            ++closeRequests;
        if (client->type != atom)
            return false;
        // max keeps lastRead from going back if markers arrive out of order, and returning true
        // keeps the marker from Qt.
        lastRead = std::max(lastRead, static_cast<int>(client->data.data32[0]));
        return true;
    }
    unsigned long atom = 0, protocols = 0, deleteWindow = 0;
    // While this stays -1, no uint8_t extension byte can equal it, so no input-extension press is
    // counted.
    int inputExtension = -1; // its major opcode
    int lastRead = 0;
    int buttonPresses = 0;
    int closeRequests = 0;
};

// One filter for the whole test program, never removed. lastSent numbers markers across all
// instances, so each marker is greater than any sent before it.
MarkerWatch* watch = nullptr;
int lastSent = 0;

} // namespace

struct SystemInput::Connection {
    Display* display = nullptr;
    bool extension = false;
};

// Without a display this returns before the filter is made, so ready stays false and no filter
// exists yet.
SystemInput::SystemInput() : connection_(new Connection)
{
    connection_->display = XOpenDisplay(nullptr);
    if (!connection_->display)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    connection_->extension = XTestQueryExtension(connection_->display, &event, &error, &major, &minor);
    if (!watch) {
        watch = new MarkerWatch;
        watch->atom = XInternAtom(connection_->display, markerName, False);
        watch->protocols = XInternAtom(connection_->display, "WM_PROTOCOLS", False);
        watch->deleteWindow = XInternAtom(connection_->display, "WM_DELETE_WINDOW", False);
        int opcode = 0, firstEvent = 0, firstError = 0;
        if (XQueryExtension(connection_->display, "XInputExtension", &opcode, &firstEvent, &firstError))
            watch->inputExtension = opcode;
        // The filter sees the events of Qt's own connection, not this display's, so it counts only
        // what the program under test reads.
        QCoreApplication::instance()->installNativeEventFilter(watch);
    }
}

SystemInput::~SystemInput()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
    delete connection_;
}

bool SystemInput::ready() const { return connection_->display && connection_->extension; }

void SystemInput::moveTo(QPoint global)
{
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(connection_->display, -1, global.x(), global.y(), CurrentTime);
    XSync(connection_->display, False);
}

void SystemInput::pressButton()
{
    // Button 1 is the left button.
    XTestFakeButtonEvent(connection_->display, 1, True, CurrentTime);
    XSync(connection_->display, False);
}

void SystemInput::releaseButton()
{
    XTestFakeButtonEvent(connection_->display, 1, False, CurrentTime);
    XSync(connection_->display, False);
}

void SystemInput::click(QPoint global)
{
    moveTo(global);
    pressButton();
    releaseButton();
}

void SystemInput::doubleClick(QPoint global)
{
    click(global);
    click(global);
}

void SystemInput::drag(QPoint from, QPoint to)
{
    moveTo(from);
    pressButton();
    // The pointer crosses in eight equal steps, so the program sees motion between the press and
    // the release. For example, a drag from (0,0) to (80,40) passes (10,5), (20,10) and so on up
    // to (80,40).
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i)
        moveTo(from + (to - from) * i / steps);
    releaseButton();
}

namespace {

// The keys that make up key, in the order they go down; they come up in the
// reverse order.
std::vector<KeySym> keysOf(SystemInput::Key key)
{
    using Key = SystemInput::Key;
    switch (key) {
    case Key::enter: return {XK_Return};
    case Key::keypadEnter: return {XK_KP_Enter};
    case Key::escape: return {XK_Escape};
    case Key::space: return {XK_space};
    case Key::altF4: return {XK_Alt_L, XK_F4};
    }
    // A key outside the switch gives no keys, so pressing or releasing it sends nothing but the
    // sync.
    return {};
}

void fakeKey(Display* display, KeySym symbol, bool down)
{
    // The keycode is looked up in the server's current keyboard map.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
}

} // namespace

void SystemInput::pressKey(Key key)
{
    for (const KeySym symbol : keysOf(key))
        fakeKey(connection_->display, symbol, true);
    XSync(connection_->display, False);
}

void SystemInput::releaseKey(Key key)
{
    const std::vector<KeySym> keys = keysOf(key);
    // Reverse order, so Alt+F4 lets F4 up before Alt.
    for (auto symbol = keys.rbegin(); symbol != keys.rend(); ++symbol)
        fakeKey(connection_->display, *symbol, false);
    XSync(connection_->display, False);
}

void SystemInput::tapKey(Key key)
{
    pressKey(key);
    releaseKey(key);
}

void SystemInput::activate(WId window)
{
    Display* display = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager or taskbar: the user's own choice
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, as requests to the window manager must be.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display, False);
}

namespace {

// Reads up to 4096 window ids from a root property. The result is empty when the read fails, the
// property is missing or it is not 32-bit data.
std::vector<unsigned long> windowsOfRootProperty(Display* display, const char* name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> ids;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False), 0, 4096, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        ids.assign(windows, windows + count);
    }
    if (data)
        XFree(data);
    return ids;
}

} // namespace

WId SystemInput::activeWindow()
{
    const std::vector<unsigned long> ids = windowsOfRootProperty(connection_->display, "_NET_ACTIVE_WINDOW");
    // 0 when no window manager sets the property.
    return ids.empty() ? 0 : static_cast<WId>(ids.front());
}

std::vector<WId> SystemInput::stackingOrder()
{
    const std::vector<unsigned long> ids = windowsOfRootProperty(connection_->display, "_NET_CLIENT_LIST_STACKING");
    return std::vector<WId>(ids.begin(), ids.end());
}

bool SystemInput::stackedAbove(WId upper, WId lower)
{
    const std::vector<WId> order = stackingOrder();
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    // The stacking list runs from bottom to top, so a later position means higher. The answer is
    // false when either window is missing from the list.
    return u != order.end() && l != order.end() && u > l;
}

namespace {

// Walks the windows below parent, counting those made by the client whose
// identifiers start with base.
void countWindowsOf(Display* display, Window parent, XID base, XID mask, SystemInput::ProgramWindows& count)
{
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &childCount))
        return;
    // A window belongs to the client when clearing its mask bits leaves the client's base.
    const auto ours = [base, mask](Window window) { return (window & ~mask) == base; };
    for (unsigned int i = 0; i < childCount; ++i) {
        if (ours(children[i])) {
            ++count.all;
            // Counts program windows whose parent is also the program's; the recursion below
            // covers the whole tree.
            if (ours(parent))
                ++count.insideItsOwn;
        }
        countWindowsOf(display, children[i], base, mask, count);
    }
    if (children)
        XFree(children);
}

} // namespace

SystemInput::ProgramWindows SystemInput::windowsOfProgram(WId ofProgram)
{
    Display* display = connection_->display;
    // Every client's identifiers share the server's mask; the rest is the client's base.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    // With a mask of 0x1FFFFF, a window 0x3A00007 gives the base 0x3A00000.
    const XID mask = xcb_get_setup(x11->connection())->resource_id_mask;
    ProgramWindows count;
    // Holding the server keeps other clients from changing the tree while it is walked.
    XGrabServer(display); // one consistent tree
    countWindowsOf(display, DefaultRootWindow(display), static_cast<XID>(ofProgram) & ~mask, mask, count);
    XUngrabServer(display);
    XSync(display, False);
    return count;
}

bool SystemInput::windowManagerCaughtUp(WId window)
{
    Display* display = connection_->display;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // Deleting the property first means a value seen later is the window manager's fresh answer,
    // not an old one.
    XDeleteProperty(display, static_cast<Window>(window), extents);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display, False);
    // Polls for up to ten seconds, letting Qt handle events between reads, and is true once the
    // property exists with any type.
    return eventually(
        [&] {
            QCoreApplication::processEvents();
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const bool answered = XGetWindowProperty(display, static_cast<Window>(window), extents, 0, 4, False,
                                                     AnyPropertyType, &type, &format, &count, &after,
                                                     &data) == Success &&
                                  type != None;
            if (data)
                XFree(data);
            return answered;
        },
        std::chrono::seconds(10));
}

int SystemInput::sendMarker(WId window)
{
    Display* display = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = XInternAtom(display, markerName, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = ++lastSent;
    // Sent straight to the window with no event mask, so only the window's own client gets it.
    // After the sync, markerRead of the returned number turns true once the filter has seen that
    // marker or a later one.
    XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event);
    XSync(display, False);
    return lastSent;
}

// All three reads give false or 0 before any SystemInput has installed the filter.
bool SystemInput::markerRead(int marker) { return watch && watch->lastRead >= marker; }

int SystemInput::buttonPressesRead() { return watch ? watch->buttonPresses : 0; }

int SystemInput::closeRequestsRead() { return watch ? watch->closeRequests : 0; }

} // namespace kestrova::test
