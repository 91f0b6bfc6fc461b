// Dialog 15: Get History (source, filter, URL, ticker and date range of a
// history download); no caption text.

#include "platform/base/dialogregistry.h"
#include "resources/downloadlayout.h"

namespace {

std::vector<platform::ControlResource> controls()
{
    using platform::ControlKind;
    auto all = downloadlayout::sourceControls();
    const std::vector<platform::ControlResource> range{
        {112, ControlKind::Static, "Ticker:", 10, 74, 60, 8, 0},
        {109, ControlKind::Edit, "", 72, 72, 40, 12, downloadlayout::edit},
        {113, ControlKind::Static, "From (yymmdd):", 10, 92, 60, 8, 0},
        {110, ControlKind::Edit, "", 72, 90, 40, 12, downloadlayout::edit},
        {114, ControlKind::Static, "To (yymmdd):", 120, 92, 50, 8, 0},
        {111, ControlKind::Edit, "", 172, 90, 40, 12, downloadlayout::edit},
        {115, ControlKind::Static, "", 8, 112, 223, 2, platform::style::etchedFrame},
    };
    all.insert(all.end(), range.begin(), range.end());
    for (const auto& b : downloadlayout::buttons(130))
        all.push_back(b);
    return all;
}

const platform::DialogResourceRegistration getHistoryDialog({15, "", 239, 158, controls()});

} // namespace
