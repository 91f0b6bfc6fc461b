#pragma once
// The controls that the Portfolio Update (7) and Get History (15) layouts
// share: source, filter and URL, and their Update and Cancel buttons at a
// height of the layout's choosing.

#include "platform/base/dialogresource.h"
#include "platform/base/wintypes.h"

#include <vector>

namespace downloadlayout {

constexpr unsigned edit = platform::style::border | platform::style::tabStop;
constexpr unsigned button = platform::style::tabStop | platform::style::centerText;

inline std::vector<platform::ControlResource> sourceControls()
{
    using platform::ControlKind;
    namespace style = platform::style;
    return {
        {105, ControlKind::Static, "Source:", 8, 12, 50, 8, 0},
        {102, ControlKind::ComboBox, "", 60, 10, 120, 13, edit | style::sorted | style::vScroll},
        {106, ControlKind::Static, "Filter:", 8, 32, 50, 8, 0},
        {104, ControlKind::ComboBox, "", 60, 30, 120, 13, edit | style::sorted | style::vScroll | style::dropDownList},
        {107, ControlKind::Static, "Source URL:", 8, 52, 50, 8, 0},
        {103, ControlKind::Edit, "", 60, 50, 172, 12, edit},
    };
}

inline std::vector<platform::ControlResource> buttons(int y)
{
    using platform::ControlKind;
    return {
        {101, ControlKind::PushButton, "Update", 60, y, 50, 14, button | platform::style::defaultButton},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 130, y, 50, 14, button},
    };
}

} // namespace downloadlayout
