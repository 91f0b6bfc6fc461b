// Dialog 7: Portfolio Update (source, filter and URL of a current-quote download).

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

constexpr unsigned edit = style::border | style::tabStop;
constexpr unsigned button = style::tabStop | style::centerText;

const platform::DialogResourceRegistration portfolioUpdateDialog({
    7,
    "Portfolio Update",
    240,
    120,
    {
        {105, ControlKind::Static, "Source:", 10, 12, 44, 8, 0},
        {102, ControlKind::ComboBox, "", 56, 10, 120, 13, edit | style::sorted | style::vScroll},
        {106, ControlKind::Static, "Filter:", 10, 32, 44, 8, 0},
        {104, ControlKind::ComboBox, "", 56, 30, 120, 13, edit | style::sorted | style::vScroll | style::dropDownList},
        {107, ControlKind::Static, "Source URL:", 10, 52, 44, 8, 0},
        {103, ControlKind::Edit, "", 56, 50, 174, 12, edit},
        {101, ControlKind::PushButton, "Update", 60, 94, 50, 14, button | style::defaultButton},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 130, 94, 50, 14, button},
    },
});
} // namespace
