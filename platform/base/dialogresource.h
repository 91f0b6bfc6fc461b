#pragma once
// Dialog layouts as plain data: the dialog's id, caption and size, and its
// controls with id, kind, text, position, size and style, all in dialog units.
// Dialog units convert to pixels with fixed base units (those of the 8-point
// dialog font at 96 dots per inch), so a layout has the same pixel geometry
// whatever fonts the machine has.

#include "platform/base/geometry.h"

#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
    Static,      // text, or a frame/line when styled as one
    GroupBox,
    PushButton,
    CheckBox,    // automatic check box
    RadioButton, // automatic radio button
    Edit,
    ListBox,
    ComboBox,    // editable drop-down, simple or drop-down list by style
    ProgressBar,
    Slider,      // horizontal trackbar
    Icon,
};

// Style flags of a control. A control is visible, enabled and without any of
// these unless its flags say otherwise.
namespace style {
constexpr unsigned hidden = 1u << 0;
constexpr unsigned disabled = 1u << 1;
constexpr unsigned tabStop = 1u << 2;
constexpr unsigned border = 1u << 3;
constexpr unsigned vScroll = 1u << 4;
constexpr unsigned sorted = 1u << 5;       // list and combo boxes: sorted list
constexpr unsigned notify = 1u << 6;       // list boxes: selection changes; statics: clicks
constexpr unsigned simpleCombo = 1u << 7;  // combo box whose list is always shown
constexpr unsigned dropDownList = 1u << 8; // combo box without an edit field
constexpr unsigned etchedFrame = 1u << 9;  // static drawn as an etched frame or line
constexpr unsigned whiteFrame = 1u << 10;  // static drawn as a white frame
constexpr unsigned readOnly = 1u << 11;    // edits
constexpr unsigned rightAlign = 1u << 12;  // edits and statics
constexpr unsigned centerText = 1u << 13;
constexpr unsigned multiline = 1u << 14;   // buttons: text may wrap
constexpr unsigned digitsOnly = 1u << 15;  // edits
constexpr unsigned defaultButton = 1u << 16;
} // namespace style

struct ControlResource {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned flags = 0;
};

// Style flags of the dialog itself: a popup with caption and close box, fixed
// in size, unless its flags say otherwise.
namespace dialogStyle {
constexpr unsigned resizable = 1u << 0;
constexpr unsigned minimizeBox = 1u << 1;
} // namespace dialogStyle

struct DialogResource {
    int id = 0;
    std::string caption;
    int cx = 0; // client size in dialog units
    int cy = 0;
    std::vector<ControlResource> controls; // in template (tab) order
    unsigned flags = 0;
};

// Fixed dialog base units: pixels per 4 horizontal and per 8 vertical dialog units.
constexpr int dialogBaseUnitX = 6;
constexpr int dialogBaseUnitY = 13;

constexpr int dialogUnitsToPixelsX(int units) { return (units * dialogBaseUnitX + 2) / 4; }
constexpr int dialogUnitsToPixelsY(int units) { return (units * dialogBaseUnitY + 4) / 8; }

inline TRect controlRectInPixels(const ControlResource& c)
{
    return TRect(dialogUnitsToPixelsX(c.x), dialogUnitsToPixelsY(c.y), dialogUnitsToPixelsX(c.x + c.cx),
                 dialogUnitsToPixelsY(c.y + c.cy));
}

inline TSize dialogSizeInPixels(const DialogResource& d)
{
    return TSize(dialogUnitsToPixelsX(d.cx), dialogUnitsToPixelsY(d.cy));
}

} // namespace platform
