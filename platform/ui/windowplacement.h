#pragma once
// Where a new top-level window opens and how small it may get. Placement
// works on frames (the window with its title bar and borders, as the window
// manager draws them): the new window's frame lies whole on its owner's
// screen, never exactly on another window of the owner, and leaves at least
// half of the title bar of each of the owner's windows opened last (up to
// ten) in sight where the screen has room: a first window leaves room
// below it for nine more a title bar apart (half a title bar where the
// screen is too low), each later one cascades a title bar down from the
// owner's window opened last while that leaves room below for nine more
// half a title bar apart, then half a title bar; beside the owner where
// that keeps the room, otherwise over as little of the owner's button row
// along its bottom edge as the screen allows, then over as little of the
// owner. Where no place keeps half of each title bar in sight, the window
// still steps aside or down from the others, hiding as little as it can of
// the title bar it hides most. A window too high to leave room below it
// shrinks, as far as it may. Frames are placed in the screen's device
// pixels, so that they lie whole on it whatever Qt's
// scaling rounds.

#include "platform/base/geometry.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;
class TWindow;

namespace platform {

// The top left corner of the frame of a new window whose frame has size:
// owner is its owner's frame, screen the screen's free area, opened the
// frames of the owner's windows still open, the one opened last at the back
// (and on top), titleBar the height of a frame's title bar (0: unknown).
// A place within snap pixels of another window's corner counts as exactly on
// it (where positions are rounded on their way to the screen).
TPoint newWindowPlace(const TRect& owner, const TSize& size, const TRect& screen, const std::vector<TRect>& opened,
                      int titleBar, int snap = 0);

// The margins of a frame round its client area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A top-level window as Qt tells it, in device-independent pixels: its
// client area and the margins of its frame.
struct WindowGeometry {
    TRect client;
    FrameMargins margins;
};

// A screen as Qt tells it: its free area in device-independent pixels, the
// point their scaling starts from (the screen's top left corner, the same
// in device pixels) and how many device pixels one of them spans.
struct ScaledScreen {
    TRect area;
    TPoint origin;
    double scale = 1;
};

// Where a new window goes, in device-independent pixels: its client area,
// and, where its frame fits the screen along a side only at the screen's
// edge, the top left corner of its frame, to move it by once the window
// manager has framed it. Qt rounds either position to device pixels; a
// frame's corner moved there lies where Qt rounds it, with the window
// manager's own margins below and beside it, while a client area's rounded
// place may leave no row for a frame as high as the screen (at scale 1.5, a
// 22-pixel title bar above a client area can start at row 21 or 23 only).
struct PlacedWindow {
    TRect client;
    std::optional<TPoint> frameCorner;
};

// Where a new window of client size client (shrunk to the screen, leaving
// room below for the windows to follow, no smaller than minimumClient) and
// frame margins margins goes, so that its frame in device pixels, as Qt
// rounds it, lies at newWindowPlace beside owner's and those of opened,
// whole on the screen.
PlacedWindow placedWindow(const ScaledScreen& screen, const WindowGeometry& owner,
                          const std::vector<WindowGeometry>& opened, const TSize& client, const TSize& minimumClient,
                          const FrameMargins& margins);

// Moves window (top-level, before or after it is shown) so that its frame
// lies at newWindowPlace beside the top-level window of owner, on the
// owner's screen, shrinking it to the screen where it is larger and may
// shrink. A frame the window manager has not drawn yet is taken to be as
// wide as the owner's. Without an owner window it stays where it is. A
// modeless dialog placed before it first shows becomes a window of its own,
// which the owner can be brought forward over.
void placeBesideOwner(QWidget& window, const QWidget* owner);
void placeBesideOwner(TWindow& window, const TWindow* owner);

// The user cannot make window's client area smaller than size.
void setMinimumClientSize(TWindow& window, const TSize& size);

// A text an edit must be able to show whole: the edit's control id and its
// widest text (eight digits for an edit of eight digits).
struct EditContent {
    int id;
    std::string widestText;
};

// The smallest client size of window (made) at which every control it can
// show (hidden ones too), moved and stretched in proportion to the client
// area (childplacement.h), still shows its caption whole: as wide as the
// text (and check mark) and as high as a line of the font; and each edit of
// editContents its text, within its margins and frame. Never larger than
// the client area now.
TSize smallestProportionalClientSize(const TWindow& window, const std::vector<EditContent>& editContents = {});

} // namespace platform
