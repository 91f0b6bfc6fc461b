// Dialog 9: the options of Sort Database. The captions of the three edits
// have no id of their own (-1).

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

// Bordered boxes that Tab reaches; the captions take style 0 and so are skipped by Tab.
constexpr unsigned edit = style::border | style::tabStop;
// Check boxes only join the Tab order and have no border.
constexpr unsigned check = style::tabStop;

// Registers dialog 9 with a size of 206 by 128. Each entry reads id, kind, text, x, y, width and
// height, then style. Edits sit on rows 18 apart (10, 28, 46), and each caption sits 2 lower so
// its text lines up with its box. The check boxes are 14 apart (66, 80, 94), and both buttons
// share the row at 108.
const platform::DialogResourceRegistration sortDialog({
    9,
    "Sort Current Database on Indicator",
    206,
    128,
    {
        {-1, ControlKind::Static, "Date Current: (yyyymmdd)", 10, 12, 112, 8, 0},
        {105, ControlKind::Edit, "", 126, 10, 60, 12, edit},
        {-1, ControlKind::Static, "Number to save:", 10, 30, 112, 8, 0},
        {104, ControlKind::Edit, "", 126, 28, 24, 12, edit},
        {-1, ControlKind::Static, "Minimum Volume: (00s)", 10, 48, 112, 8, 0},
        {108, ControlKind::Edit, "", 126, 46, 60, 12, edit},
        {101, ControlKind::CheckBox, "Write to file", 10, 66, 90, 10, check},
        {102, ControlKind::CheckBox, "Sort to portfolio", 10, 80, 90, 10, check},
        {107, ControlKind::CheckBox, "Ascending", 10, 94, 90, 10, check},
        {IDOK, ControlKind::PushButton, "OK", 92, 108, 50, 14,
         style::tabStop | style::centerText | style::defaultButton},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 148, 108, 50, 14, style::tabStop | style::centerText},
    },
});
} // namespace
