// Dialog 14: the custom indicator definitions. Texts without an id of their
// own (column headings, "Default:", "Label:", "Line at:") have id -1.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

// This is the style of every text entry in this dialog: a bordered box that Tab stops at. The
// Minimum, Increment, Maximum and Line at entries use it as well, so unlike the main dialog's
// numberEdit it carries no digitsOnly or rightAlign.
constexpr unsigned edit = style::border | style::tabStop;
// Check boxes take only a tab stop. The three Extra boxes set style::disabled alone instead, so
// they start disabled and are not tab stops. The three text-less boxes beside the legend edits
// (116, 117, 118) are 12 units wide: just the box, with its edit to the right.
constexpr unsigned check = style::tabStop;

// Dialog 14 is 420 by 282 units. The sorted list (120) fills the left from y 40 to 250, just above
// the button row at y 260. Everything else sits between x 116 and 412, where the Command Line edit
// (80 + 332), the Output Data group (238 + 174), each Label edit (294 + 118), the Scale Parameters
// group (116 + 296) and Cancel (360 + 52) all end. The parameter rows are 16 units apart (126,
// 142, 158). Apply, Add and Delete start under the list at x 8.
const platform::DialogResourceRegistration customDialog({
    14,
    "Enter Custom Indicator Properties",
    420,
    282,
    {
        {104, ControlKind::Static, "Indicator Name:", 8, 8, 70, 8, 0},
        {103, ControlKind::Edit, "", 80, 6, 140, 12, edit},
        {149, ControlKind::CheckBox, "Enabled", 232, 7, 56, 10, check},
        {167, ControlKind::CheckBox, "Sortable", 296, 7, 60, 10, check},
        {102, ControlKind::Static, "Command Line:", 8, 24, 70, 8, 0},
        {101, ControlKind::Edit, "", 80, 22, 332, 12, edit},

        {120, ControlKind::ListBox, "", 8, 40, 100, 210,
         style::border | style::vScroll | style::sorted | style::notify | style::tabStop},

        {106, ControlKind::GroupBox, "Input Data", 116, 38, 116, 80, 0},
        {107, ControlKind::CheckBox, "Open", 122, 50, 50, 10, check},
        {108, ControlKind::CheckBox, "High", 122, 62, 50, 10, check},
        {109, ControlKind::CheckBox, "Low", 122, 74, 50, 10, check},
        {110, ControlKind::CheckBox, "Close", 122, 86, 50, 10, check},
        {111, ControlKind::CheckBox, "Volume", 122, 98, 50, 10, check},
        {112, ControlKind::CheckBox, "Extra 1", 176, 50, 50, 10, style::disabled},
        {113, ControlKind::CheckBox, "Extra 2", 176, 62, 50, 10, style::disabled},
        {114, ControlKind::CheckBox, "Extra 3", 176, 74, 50, 10, style::disabled},

        {119, ControlKind::GroupBox, "Output Data", 238, 38, 174, 80, 0},
        {-1, ControlKind::Static, "Legend", 346, 49, 60, 8, 0},
        {140, ControlKind::Static, "First Indicator:", 244, 62, 84, 8, 0},
        {116, ControlKind::CheckBox, "", 330, 61, 12, 10, check},
        {139, ControlKind::Edit, "", 346, 60, 60, 12, edit},
        {143, ControlKind::Static, "Second Indicator:", 244, 78, 84, 8, 0},
        {117, ControlKind::CheckBox, "", 330, 77, 12, 10, check},
        {142, ControlKind::Edit, "", 346, 76, 60, 12, edit},
        {144, ControlKind::Static, "Third Indicator:", 244, 94, 84, 8, 0},
        {118, ControlKind::CheckBox, "", 330, 93, 12, 10, check},
        {141, ControlKind::Edit, "", 346, 92, 60, 12, edit},

        {121, ControlKind::CheckBox, "Parameter 1", 116, 127, 66, 10, check},
        {-1, ControlKind::Static, "Default:", 186, 128, 36, 8, 0},
        {124, ControlKind::Edit, "", 222, 126, 34, 12, edit},
        {-1, ControlKind::Static, "Label:", 264, 128, 28, 8, 0},
        {123, ControlKind::Edit, "", 294, 126, 118, 12, edit},
        {131, ControlKind::CheckBox, "Parameter 2", 116, 143, 66, 10, check},
        {-1, ControlKind::Static, "Default:", 186, 144, 36, 8, 0},
        {133, ControlKind::Edit, "", 222, 142, 34, 12, edit},
        {-1, ControlKind::Static, "Label:", 264, 144, 28, 8, 0},
        {132, ControlKind::Edit, "", 294, 142, 118, 12, edit},
        {122, ControlKind::CheckBox, "Parameter 3", 116, 159, 66, 10, check},
        {-1, ControlKind::Static, "Default:", 186, 160, 36, 8, 0},
        {128, ControlKind::Edit, "", 222, 158, 34, 12, edit},
        {-1, ControlKind::Static, "Label:", 264, 160, 28, 8, 0},
        {127, ControlKind::Edit, "", 294, 158, 118, 12, edit},

        {145, ControlKind::Static, "Indicator Axis Label:", 116, 180, 94, 8, 0},
        {146, ControlKind::Edit, "", 212, 178, 110, 12, edit},
        {150, ControlKind::CheckBox, "Use Price Scale", 330, 179, 82, 10, check},

        {148, ControlKind::GroupBox, "Scale Parameters", 116, 194, 296, 32, 0},
        {153, ControlKind::Static, "Minimum", 122, 209, 40, 8, 0},
        {147, ControlKind::Edit, "", 162, 207, 48, 12, edit},
        {154, ControlKind::Static, "Increment", 216, 209, 44, 8, 0},
        {166, ControlKind::Edit, "", 260, 207, 48, 12, edit},
        {155, ControlKind::Static, "Maximum", 314, 209, 42, 8, 0},
        {152, ControlKind::Edit, "", 356, 207, 50, 12, edit},

        {161, ControlKind::CheckBox, "Show Scale", 116, 235, 60, 10, check},
        {-1, ControlKind::Static, "Line at:", 186, 236, 36, 8, 0},
        {162, ControlKind::Edit, "", 222, 234, 52, 12, edit},
        {-1, ControlKind::Static, "Line at:", 290, 236, 36, 8, 0},
        {163, ControlKind::Edit, "", 326, 234, 52, 12, edit},

        {9, ControlKind::PushButton, "Apply", 8, 260, 50, 14, style::tabStop | style::centerText},
        {159, ControlKind::PushButton, "Add", 64, 260, 50, 14, style::tabStop | style::centerText},
        {158, ControlKind::PushButton, "Delete", 120, 260, 50, 14, style::tabStop | style::centerText},
        {IDOK, ControlKind::PushButton, "OK", 302, 260, 52, 14,
         style::tabStop | style::centerText | style::defaultButton},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 360, 260, 52, 14, style::tabStop | style::centerText},
    },
});
} // namespace
