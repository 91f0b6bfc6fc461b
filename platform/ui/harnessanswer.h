#pragma once
// How a common dialog answers under a test harness: with the answer queued in
// UiTestHooks, never showing anything.

#include "platform/base/testhooks.h"
#include "platform/base/wintypes.h"
#include "platform/ui/uitesthooks.h"

namespace platform {

// IDOK with the queued choice in out, IDCANCEL for a queued cancel or when
// nothing was queued (reported as what), or 0 when no harness is active and
// the real dialog is to run. take(hooks) returns the hooks' answer.
template <class T, class Take> int harnessAnswer(Take take, T& out, const char* what)
{
    if (!TestHarness::active())
        return 0;
    UiTestHooks* hooks = UiTestHooks::active();
    if (!hooks) {
        reportUnexpectedDialog(what);
        return IDCANCEL;
    }
    auto answer = take(*hooks);
    if (!answer || !*answer)
        return IDCANCEL;
    out = **answer;
    return IDOK;
}

} // namespace platform
