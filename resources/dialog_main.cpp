// Dialog 2000: the main dialog, the only client of the main frame.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

constexpr unsigned edit = style::border | style::tabStop;
constexpr unsigned numberEdit = edit | style::digitsOnly | style::rightAlign;
constexpr unsigned button = style::tabStop | style::centerText;
constexpr unsigned tab = style::tabStop;
constexpr unsigned etched = style::etchedFrame;

const platform::DialogResourceRegistration mainDialog({
    2000,
    "Kestrova",
    397,
    181,
    {
        // Portfolio and ticker.
        {141, ControlKind::Static, "Portfolio:", 8, 6, 60, 8, 0},
        {117, ControlKind::ComboBox, "", 8, 16, 88, 90, edit | style::sorted | style::vScroll},
        {126, ControlKind::PushButton, "+", 100, 16, 14, 13, button},
        {144, ControlKind::PushButton, "-", 116, 16, 14, 13, button},
        {105, ControlKind::Static, "Ticker:", 8, 36, 60, 8, 0},
        {104, ControlKind::ComboBox, "", 8, 46, 52, 90, edit | style::vScroll},
        {135, ControlKind::PushButton, "+", 64, 46, 14, 13, button},
        {134, ControlKind::PushButton, "-", 80, 46, 14, 13, button},
        {136, ControlKind::PushButton, "Save", 98, 46, 32, 13, button},
        {137, ControlKind::Static, "", 4, 2, 130, 62, etched},

        // Price display and grid.
        {109, ControlKind::GroupBox, "Price Display", 4, 68, 130, 66, 0},
        {110, ControlKind::RadioButton, "Closing Prices", 10, 80, 62, 10, tab},
        {111, ControlKind::RadioButton, "Candlesticks", 10, 94, 62, 10, 0},
        {112, ControlKind::RadioButton, "Bars", 10, 108, 62, 10, 0},
        {113, ControlKind::RadioButton, "Equivolume", 74, 80, 56, 10, 0},
        {130, ControlKind::RadioButton, "Candlevolume", 74, 94, 56, 10, 0},
        {114, ControlKind::CheckBox, "Grid", 74, 108, 50, 10, tab},
        {138, ControlKind::Static, "", 4, 138, 130, 1, etched},

        // Indicator.
        {103, ControlKind::Static, "Indicator:", 140, 6, 60, 8, 0},
        {102, ControlKind::ComboBox, "Accumulation/Distribution", 140, 16, 116, 118,
         edit | style::simpleCombo | style::sorted | style::vScroll},
        {140, ControlKind::Static, "", 138, 2, 122, 134, etched},

        // Indicator parameters.
        {133, ControlKind::GroupBox, "Indicator Parameters", 264, 2, 128, 72, 0},
        {122, ControlKind::Edit, "14", 270, 14, 22, 12, numberEdit},
        {123, ControlKind::Static, "Period", 296, 16, 90, 8, 0},
        {124, ControlKind::Edit, "3", 270, 30, 22, 12, numberEdit},
        {127, ControlKind::Static, "Smoothing", 296, 32, 90, 8, 0},
        {128, ControlKind::Edit, "5", 270, 46, 22, 12, numberEdit},
        {129, ControlKind::Static, "Averaging", 296, 48, 90, 8, 0},
        {125, ControlKind::PushButton, "Set Values", 270, 59, 56, 13, button | style::multiline},
        {139, ControlKind::PushButton, "Restore Default", 330, 59, 58, 13, button | style::multiline},
        {142, ControlKind::Static, "", 266, 56, 124, 1, etched},

        // Bands.
        {106, ControlKind::GroupBox, "Bands", 264, 78, 128, 74, 0},
        {150, ControlKind::ListBox, "", 270, 90, 58, 34,
         style::border | style::sorted | style::notify | style::vScroll | tab},
        {132, ControlKind::Static, "Band Period:", 330, 92, 40, 8, 0},
        {131, ControlKind::Edit, "20", 372, 90, 16, 12, edit},
        {146, ControlKind::Static, "Width (sd's):", 330, 108, 40, 8, 0},
        {145, ControlKind::Edit, "", 372, 106, 16, 12, edit},
        {107, ControlKind::Static, "Number:", 330, 124, 40, 8, 0},
        {147, ControlKind::Edit, "", 372, 122, 16, 12, edit},
        {151, ControlKind::CheckBox, "Smoothed", 270, 128, 56, 10, tab},
        {149, ControlKind::Static, "", 266, 140, 124, 1, etched},

        // Plot window.
        {119, ControlKind::Static, "Plot Length (mo.)", 8, 144, 70, 8, 0},
        {120, ControlKind::Edit, "12", 86, 142, 24, 12, edit},
        {121, ControlKind::Static, "Starting Date (YYMM)", 140, 144, 80, 8, 0},
        {118, ControlKind::Edit, "", 222, 142, 34, 12, edit},
        {152, ControlKind::Static, "", 4, 158, 388, 1, etched},

        // Commands.
        {101, ControlKind::PushButton, "Plot", 8, 163, 56, 14, button | style::defaultButton},
        {143, ControlKind::PushButton, "Update", 70, 163, 56, 14, button},
        {108, ControlKind::PushButton, "Sort", 140, 163, 56, 14, button},
        {148, ControlKind::CheckBox, "Ascending", 202, 165, 56, 10, tab},
        {153, ControlKind::Static, "", 264, 163, 128, 14, etched},
        {115, ControlKind::Static, "", 0, 0, 397, 1, etched},
        {116, ControlKind::Static, "", 0, 180, 397, 1, etched},
    },
});

} // namespace
