// Dialog 2000: the main dialog, the only client of the main frame.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

// Bordered text box with a tab stop. The three combo boxes build on it, adding sorted, vScroll or
// simpleCombo.
constexpr unsigned edit = style::border | style::tabStop;
// Only the three indicator parameter edits (122, 124, 128) use this, so their defaults 14, 3 and 5
// are digits only and right aligned. Band Period (131) and Plot Length (120) use plain edit.
constexpr unsigned numberEdit = edit | style::digitsOnly | style::rightAlign;
// Set Values and Restore Default add multiline. Plot alone adds defaultButton, so Enter presses
// it.
constexpr unsigned button = style::tabStop | style::centerText;
// Of the five price radio buttons only Closing Prices carries this; the other four have 0, so only
// the first of the group is a tab stop.
constexpr unsigned tab = style::tabStop;
// The etched statics without text draw boxes and lines. A height or width of 1 gives a divider,
// such as 152 across the dialog at y 148 above the command row. 137 (2..132 by 2..62) frames the
// portfolio and ticker block, and 140 frames the indicator combo.
constexpr unsigned etched = style::etchedFrame;

const platform::DialogResourceRegistration mainDialog({
    2000,
    "Kestrova",
    397,
    181,
    {
        // Portfolio and ticker. Combo boxes are as tall as their edit field.
        {141, ControlKind::Static, "Portfolio:", 6, 6, 60, 8, 0},
        {117, ControlKind::ComboBox, "", 6, 16, 84, 13, edit | style::sorted | style::vScroll},
        {126, ControlKind::PushButton, "+", 94, 16, 16, 13, button},
        {144, ControlKind::PushButton, "-", 112, 16, 16, 13, button},
        {105, ControlKind::Static, "Ticker:", 6, 34, 60, 8, 0},
        {104, ControlKind::ComboBox, "", 6, 44, 50, 13, edit | style::vScroll},
        {135, ControlKind::PushButton, "+", 60, 44, 16, 13, button},
        {134, ControlKind::PushButton, "-", 78, 44, 16, 13, button},
        {136, ControlKind::PushButton, "Save", 98, 44, 30, 13, button},
        {137, ControlKind::Static, "", 2, 2, 130, 60, etched},

        // Price display and grid.
        {109, ControlKind::GroupBox, "Price Display", 2, 64, 130, 78, 0},
        {110, ControlKind::RadioButton, "Closing Prices", 8, 76, 76, 10, tab},
        {111, ControlKind::RadioButton, "Candlesticks", 8, 88, 76, 10, 0},
        {112, ControlKind::RadioButton, "Bars", 8, 100, 76, 10, 0},
        {113, ControlKind::RadioButton, "Equivolume", 8, 112, 76, 10, 0},
        {130, ControlKind::RadioButton, "Candlevolume", 8, 124, 76, 10, 0},
        {114, ControlKind::CheckBox, "Grid", 88, 76, 40, 10, tab},
        {138, ControlKind::Static, "", 84, 74, 1, 62, etched},

        // Indicator and its parameters.
        {103, ControlKind::Static, "Indicator:", 138, 6, 60, 8, 0},
        {102, ControlKind::ComboBox, "Accumulation/Distribution", 138, 16, 124, 13,
         edit | style::simpleCombo | style::sorted | style::vScroll},
        {140, ControlKind::Static, "", 134, 2, 130, 30, etched},
        {133, ControlKind::GroupBox, "Indicator Parameters", 134, 34, 130, 76, 0},
        {122, ControlKind::Edit, "14", 140, 46, 24, 12, numberEdit},
        {123, ControlKind::Static, "Period", 168, 48, 92, 8, 0},
        {124, ControlKind::Edit, "3", 140, 62, 24, 12, numberEdit},
        {127, ControlKind::Static, "Smoothing", 168, 64, 92, 8, 0},
        {128, ControlKind::Edit, "5", 140, 78, 24, 12, numberEdit},
        {129, ControlKind::Static, "Averaging", 168, 80, 92, 8, 0},
        {142, ControlKind::Static, "", 138, 93, 122, 1, etched},
        {125, ControlKind::PushButton, "Set Values", 140, 95, 52, 13, button | style::multiline},
        {139, ControlKind::PushButton, "Restore Default", 196, 95, 64, 13, button | style::multiline},

        // Plot window.
        {121, ControlKind::Static, "Starting Date (YYMM)", 136, 116, 94, 8, 0},
        {118, ControlKind::Edit, "", 232, 114, 30, 12, edit},
        {119, ControlKind::Static, "Plot Length (mo.)", 136, 132, 94, 8, 0},
        {120, ControlKind::Edit, "12", 232, 130, 30, 12, edit},

        // Bands.
        {106, ControlKind::GroupBox, "Bands", 268, 2, 126, 112, 0},
        {150, ControlKind::ListBox, "", 274, 14, 74, 36,
         style::border | style::sorted | style::notify | style::vScroll | tab},
        {151, ControlKind::CheckBox, "Smoothed", 274, 54, 70, 10, tab},
        {149, ControlKind::Static, "", 272, 66, 118, 1, etched},
        {132, ControlKind::Static, "Band Period:", 274, 72, 64, 8, 0},
        {131, ControlKind::Edit, "20", 350, 70, 36, 12, edit},
        {146, ControlKind::Static, "Width (sd's):", 274, 86, 64, 8, 0},
        {145, ControlKind::Edit, "", 350, 84, 36, 12, edit},
        {107, ControlKind::Static, "Number:", 274, 100, 64, 8, 0},
        {147, ControlKind::Edit, "", 350, 98, 36, 12, edit},

        // Commands.
        {152, ControlKind::Static, "", 2, 148, 392, 1, etched},
        {101, ControlKind::PushButton, "Plot", 6, 156, 56, 15, button | style::defaultButton},
        {143, ControlKind::PushButton, "Update", 68, 156, 56, 15, button},
        {108, ControlKind::PushButton, "Sort", 138, 156, 56, 15, button},
        {148, ControlKind::CheckBox, "Ascending", 200, 158, 62, 10, tab},
        {153, ControlKind::Static, "", 268, 120, 126, 1, etched},
        {115, ControlKind::Static, "", 0, 0, 397, 1, etched},
        {116, ControlKind::Static, "", 0, 180, 397, 1, etched},
    },
});

} // namespace
