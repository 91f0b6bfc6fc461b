// Dialog 7: Portfolio Update (source, filter and URL of a current-quote download).

#include "platform/base/dialogregistry.h"
#include "resources/downloadlayout.h"

namespace {

std::vector<platform::ControlResource> controls()
{
    auto all = downloadlayout::sourceControls();
    for (const auto& b : downloadlayout::buttons(94))
        all.push_back(b);
    return all;
}

const platform::DialogResourceRegistration portfolioUpdateDialog({7, "Portfolio Update", 240, 120, controls()});

} // namespace
