// Dialog 6: the About box.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

// The registration is built during static initialization. In the 180 by 92 box, the etched frame
// (102) encloses the centered text (103), and OK sits centered below the frame (65 + 50/2 = 90) as
// the default button.
const platform::DialogResourceRegistration aboutDialog({
    6,
    "About Kestrova",
    180,
    92,
    {
        {102, ControlKind::Static, "", 6, 6, 168, 58, style::etchedFrame},
        {103, ControlKind::Static,
         "Kestrova\nTechnical analysis of daily stock quotes\nVersion 1.0", 12, 14, 156, 44, style::centerText},
        {IDOK, ControlKind::PushButton, "OK", 65, 70, 50, 15, style::tabStop | style::centerText | style::defaultButton},
    },
});

} // namespace
