// Dialog 1: the progress window of long database operations. The gauge is not
// part of the layout: the window adds it itself.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;

const platform::DialogResourceRegistration progressDialog({
    1,
    "Database Operation",
    214,
    67,
    {
        {101, ControlKind::Static, "Please wait -- this can take awhile.", 29, 8, 156, 12, 0},
        {102, ControlKind::ProgressBar, "Percent Read", 23, 25, 80, 12, style::border | style::hidden},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 88, 46, 36, 16, style::tabStop | style::centerText},
    },
});
} // namespace
