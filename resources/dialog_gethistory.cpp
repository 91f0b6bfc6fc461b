// Dialog 15: Get History (source, filter, URL, ticker and date range of a
// history download); no caption text.

#include "platform/base/dialogregistry.h"
#include "resources/downloadlayout.h"

namespace {

// Appends the shared source controls, then the ticker and date rows, then the shared buttons, so
// the list keeps that order.
std::vector<platform::ControlResource> controls()
{
    using platform::ControlKind;
    auto all = downloadlayout::sourceControls();
    // The date edits are 36 units wide, enough for six yymmdd digits. The etched line at y 112, 2
    // units tall, divides the range rows from the buttons.
    const std::vector<platform::ControlResource> range{
        {112, ControlKind::Static, "Ticker:", 8, 74, 70, 8, 0},
        {109, ControlKind::Edit, "", 80, 72, 36, 12, downloadlayout::edit},
        {113, ControlKind::Static, "From (yymmdd):", 8, 92, 70, 8, 0},
        {110, ControlKind::Edit, "", 80, 90, 36, 12, downloadlayout::edit},
        {114, ControlKind::Static, "To (yymmdd):", 126, 92, 60, 8, 0},
        {111, ControlKind::Edit, "", 188, 90, 36, 12, downloadlayout::edit},
        {115, ControlKind::Static, "", 8, 112, 223, 2, platform::style::etchedFrame},
    };
    all.insert(all.end(), range.begin(), range.end());
    for (const auto& b : downloadlayout::buttons(130))
        all.push_back(b);
    return all;
}

// controls() runs once, when this registration is built during static initialization.
const platform::DialogResourceRegistration getHistoryDialog({15, "", 239, 158, controls()});

} // namespace
