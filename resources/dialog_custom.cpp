// Dialog 14: the custom indicator definitions. Texts without an id of their
// own (column headings, "Default:", "Label:", "Line at:") have id -1.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

constexpr unsigned edit = style::border | style::tabStop;
constexpr unsigned check = style::tabStop;

const platform::DialogResourceRegistration customDialog({
    14,
    "Enter Custom Indicator Properties",
    360,
    272,
    {
        {104, ControlKind::Static, "Indicator Name:", 8, 8, 60, 8, 0},
        {103, ControlKind::Edit, "", 70, 6, 124, 12, edit},
        {149, ControlKind::CheckBox, "Enabled", 204, 7, 48, 10, check},
        {167, ControlKind::CheckBox, "Sortable", 258, 7, 48, 10, check},
        {102, ControlKind::Static, "Command Line:", 8, 24, 60, 8, 0},
        {101, ControlKind::Edit, "", 70, 22, 282, 12, edit},

        {120, ControlKind::ListBox, "", 8, 40, 96, 200,
         style::border | style::vScroll | style::sorted | style::notify | style::tabStop},

        {106, ControlKind::GroupBox, "Input Data", 112, 38, 92, 78, 0},
        {107, ControlKind::CheckBox, "Open", 118, 50, 40, 10, check},
        {108, ControlKind::CheckBox, "High", 118, 62, 40, 10, check},
        {109, ControlKind::CheckBox, "Low", 118, 74, 40, 10, check},
        {110, ControlKind::CheckBox, "Close", 118, 86, 40, 10, check},
        {111, ControlKind::CheckBox, "Volume", 118, 98, 40, 10, check},
        {112, ControlKind::CheckBox, "Extra 1", 160, 50, 40, 10, style::disabled},
        {113, ControlKind::CheckBox, "Extra 2", 160, 62, 40, 10, style::disabled},
        {114, ControlKind::CheckBox, "Extra 3", 160, 74, 40, 10, style::disabled},

        {119, ControlKind::GroupBox, "Output Data", 210, 38, 142, 78, 0},
        {-1, ControlKind::Static, "Legend", 298, 49, 48, 8, 0},
        {140, ControlKind::Static, "First Indicator:", 216, 62, 62, 8, 0},
        {116, ControlKind::CheckBox, "", 280, 61, 12, 10, check},
        {139, ControlKind::Edit, "", 296, 60, 50, 12, edit},
        {143, ControlKind::Static, "Second Indicator:", 216, 78, 62, 8, 0},
        {117, ControlKind::CheckBox, "", 280, 77, 12, 10, check},
        {142, ControlKind::Edit, "", 296, 76, 50, 12, edit},
        {144, ControlKind::Static, "Third Indicator:", 216, 94, 62, 8, 0},
        {118, ControlKind::CheckBox, "", 280, 93, 12, 10, check},
        {141, ControlKind::Edit, "", 296, 92, 50, 12, edit},

        {121, ControlKind::CheckBox, "Parameter 1", 112, 125, 56, 10, check},
        {-1, ControlKind::Static, "Default:", 172, 126, 30, 8, 0},
        {124, ControlKind::Edit, "", 204, 124, 30, 12, edit},
        {-1, ControlKind::Static, "Label:", 242, 126, 24, 8, 0},
        {123, ControlKind::Edit, "", 268, 124, 84, 12, edit},
        {131, ControlKind::CheckBox, "Parameter 2", 112, 141, 56, 10, check},
        {-1, ControlKind::Static, "Default:", 172, 142, 30, 8, 0},
        {133, ControlKind::Edit, "", 204, 140, 30, 12, edit},
        {-1, ControlKind::Static, "Label:", 242, 142, 24, 8, 0},
        {132, ControlKind::Edit, "", 268, 140, 84, 12, edit},
        {122, ControlKind::CheckBox, "Parameter 3", 112, 157, 56, 10, check},
        {-1, ControlKind::Static, "Default:", 172, 158, 30, 8, 0},
        {128, ControlKind::Edit, "", 204, 156, 30, 12, edit},
        {-1, ControlKind::Static, "Label:", 242, 158, 24, 8, 0},
        {127, ControlKind::Edit, "", 268, 156, 84, 12, edit},

        {145, ControlKind::Static, "Indicator Axis Label:", 112, 178, 76, 8, 0},
        {146, ControlKind::Edit, "", 190, 176, 100, 12, edit},
        {150, ControlKind::CheckBox, "Use Price Scale", 296, 177, 62, 10, check},

        {148, ControlKind::GroupBox, "Scale Parameters", 112, 192, 240, 30, 0},
        {153, ControlKind::Static, "Minimum", 118, 206, 32, 8, 0},
        {147, ControlKind::Edit, "", 150, 204, 38, 12, edit},
        {154, ControlKind::Static, "Increment", 192, 206, 36, 8, 0},
        {166, ControlKind::Edit, "", 228, 204, 38, 12, edit},
        {155, ControlKind::Static, "Maximum", 272, 206, 34, 8, 0},
        {152, ControlKind::Edit, "", 306, 204, 40, 12, edit},

        {161, ControlKind::CheckBox, "Show Scale", 112, 230, 52, 10, check},
        {-1, ControlKind::Static, "Line at:", 170, 231, 28, 8, 0},
        {162, ControlKind::Edit, "", 200, 229, 44, 12, edit},
        {-1, ControlKind::Static, "Line at:", 254, 231, 28, 8, 0},
        {163, ControlKind::Edit, "", 284, 229, 44, 12, edit},

        {9, ControlKind::PushButton, "Apply", 8, 250, 44, 14, style::tabStop | style::centerText},
        {159, ControlKind::PushButton, "Add", 58, 250, 44, 14, style::tabStop | style::centerText},
        {158, ControlKind::PushButton, "Delete", 108, 250, 44, 14, style::tabStop | style::centerText},
        {IDOK, ControlKind::PushButton, "OK", 248, 250, 50, 14,
         style::tabStop | style::centerText | style::defaultButton},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 302, 250, 50, 14, style::tabStop | style::centerText},
    },
});
} // namespace
