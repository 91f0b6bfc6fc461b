// Dialog 15: Get History (source, filter, URL, ticker and date range of a
// history download); no caption text.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

constexpr unsigned edit = style::border | style::tabStop;
constexpr unsigned button = style::tabStop | style::centerText;

const platform::DialogResourceRegistration getHistoryDialog({
    15,
    "",
    239,
    158,
    {
        {105, ControlKind::Static, "Source:", 10, 12, 44, 8, 0},
        {102, ControlKind::ComboBox, "", 56, 10, 120, 13, edit | style::sorted | style::vScroll},
        {106, ControlKind::Static, "Filter:", 10, 32, 44, 8, 0},
        {104, ControlKind::ComboBox, "", 56, 30, 120, 13, edit | style::sorted | style::vScroll | style::dropDownList},
        {107, ControlKind::Static, "Source URL:", 10, 52, 44, 8, 0},
        {103, ControlKind::Edit, "", 56, 50, 174, 12, edit},
        {112, ControlKind::Static, "Ticker:", 10, 74, 60, 8, 0},
        {109, ControlKind::Edit, "", 72, 72, 40, 12, edit},
        {113, ControlKind::Static, "From (yymmdd):", 10, 92, 60, 8, 0},
        {110, ControlKind::Edit, "", 72, 90, 40, 12, edit},
        {114, ControlKind::Static, "To (yymmdd):", 120, 92, 50, 8, 0},
        {111, ControlKind::Edit, "", 172, 90, 40, 12, edit},
        {115, ControlKind::Static, "", 8, 112, 223, 2, style::etchedFrame},
        {101, ControlKind::PushButton, "Update", 60, 130, 50, 14, button | style::defaultButton},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 130, 130, 50, 14, button},
    },
});
} // namespace
