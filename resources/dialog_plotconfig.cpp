// Dialogs 10, 11 and 12: the pages of the "Plot Configuration" sheet (lines
// and backgrounds, markers, fonts). Each page has a screen half on top and a
// print half below an etched dividing line; the etched frames are the
// previews the pages paint into. Controls are listed top to bottom, left to
// right: the order Tab takes through a page.

#include "platform/base/dialogregistry.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

// Lists with border, scroll bar, notification and tab stop. The lines page uses this unsorted
// form, so its items stay in the order they are added.
constexpr unsigned list = style::border | style::vScroll | style::notify | style::tabStop;
// Every list on the markers and fonts pages is sorted.
constexpr unsigned sortedList = list | style::sorted;
// Button text may wrap onto two lines. The fonts page's two Fonts buttons take tabStop alone
// instead.
constexpr unsigned button = style::centerText | style::multiline | style::tabStop;
// One style serves both the one-unit-tall dividers (152 to 156 wide) and the preview frames.
constexpr unsigned frame = style::etchedFrame;

// Page 10 is 179 by 182. Each half has two lists, a Line Color and a Background button, and a
// preview frame (84 by 13) beside its heading. The divider at y 92 meets the bottom of the screen
// half's lower list (53 + 39).
const platform::DialogResourceRegistration linesPage({
    10,
    "Lines and Backgrounds",
    179,
    182,
    {
        {120, ControlKind::Static, "Screen", 7, 6, 56, 8, 0},
        {114, ControlKind::Static, "", 65, 10, 84, 13, frame},
        {101, ControlKind::Static, "Plot Item", 12, 19, 32, 8, 0},
        {109, ControlKind::ListBox, "", 48, 29, 64, 23, list},
        {102, ControlKind::PushButton, "Line Color", 121, 33, 48, 15, button},
        {105, ControlKind::ListBox, "", 48, 53, 64, 39, list},
        {107, ControlKind::PushButton, "Background", 121, 54, 48, 16, button},
        {104, ControlKind::Static, "Line Style", 11, 59, 32, 8, 0},
        {116, ControlKind::Static, "", 12, 92, 156, 1, frame},
        {111, ControlKind::Static, "Print", 8, 98, 56, 8, 0},
        {112, ControlKind::Static, "", 65, 101, 84, 13, frame},
        {106, ControlKind::Static, "Plot Item", 14, 110, 32, 8, 0},
        {103, ControlKind::ListBox, "", 48, 119, 64, 26, list},
        {108, ControlKind::PushButton, "Line Color", 121, 124, 48, 15, button},
        {110, ControlKind::Static, "Line Style", 11, 140, 32, 8, 0},
        {113, ControlKind::ListBox, "", 48, 143, 64, 38, list},
        {117, ControlKind::PushButton, "Background", 121, 145, 48, 16, button},
    },
});

// Page 11 is 181 by 188. Each half has three sorted lists and a Color button with a small 16 by 13
// preview frame to its right; the divider is at y 91.
const platform::DialogResourceRegistration markersPage({
    11,
    "Markers",
    181,
    188,
    {
        {110, ControlKind::Static, "Screen Markers", 9, 3, 60, 8, 0},
        {114, ControlKind::Static, "Size", 109, 9, 16, 8, 0},
        {111, ControlKind::Static, "Plot Item", 20, 15, 32, 8, 0},
        {118, ControlKind::ListBox, "", 108, 19, 32, 26, sortedList},
        {115, ControlKind::ListBox, "", 19, 24, 64, 32, sortedList},
        {106, ControlKind::Static, "Style", 108, 45, 32, 8, 0},
        {104, ControlKind::ListBox, "", 108, 53, 64, 35, sortedList},
        {112, ControlKind::PushButton, "Color", 24, 65, 24, 12, button},
        {121, ControlKind::Static, "", 60, 65, 16, 13, frame},
        {107, ControlKind::Static, "", 14, 91, 156, 1, frame},
        {127, ControlKind::Static, "Print Markers", 10, 97, 60, 8, 0},
        {122, ControlKind::Static, "Size", 107, 103, 20, 8, 0},
        {102, ControlKind::Static, "Plot Item", 20, 109, 32, 8, 0},
        {123, ControlKind::ListBox, "", 108, 113, 32, 26, sortedList},
        {116, ControlKind::ListBox, "", 19, 119, 64, 33, sortedList},
        {101, ControlKind::Static, "Style", 108, 139, 32, 8, 0},
        {117, ControlKind::ListBox, "", 108, 147, 64, 37, sortedList},
        {103, ControlKind::PushButton, "Color", 25, 160, 23, 12, button},
        {126, ControlKind::Static, "", 60, 160, 16, 13, frame},
    },
});

// Page 12 has the markers page's size but an empty caption. Each half has one sorted list, a
// larger preview (76 or 72 by 47) and a Fonts button just below the list, for example at y 58
// under a list ending at 56.
const platform::DialogResourceRegistration fontsPage({
    12,
    "",
    181,
    188,
    {
        {108, ControlKind::Static, "Screen Fonts", 12, 6, 60, 8, 0},
        {102, ControlKind::ListBox, "", 8, 21, 76, 35, sortedList},
        {105, ControlKind::Static, "", 92, 24, 76, 47, frame},
        {107, ControlKind::PushButton, "Fonts", 19, 58, 50, 14, style::tabStop},
        {103, ControlKind::Static, "", 13, 90, 152, 1, frame},
        {109, ControlKind::Static, "Print Fonts", 12, 100, 60, 8, 0},
        {101, ControlKind::ListBox, "", 8, 115, 76, 34, sortedList},
        {104, ControlKind::Static, "", 96, 118, 72, 47, frame},
        {106, ControlKind::PushButton, "Fonts", 20, 152, 50, 14, style::tabStop},
    },
});
} // namespace
