#pragma once
// The test harness for user-interface tests: fails the running test on any
// message box it was not told to expect and on any modal window it has no
// answer or script for.

#include "platform/ui/uitesthooks.h"
#include "tests/support/harness.h"

namespace kestrova::test {

class UiHarness : public Harness, public platform::UiTestHooks {
public:
    UiHarness();
};

} // namespace kestrova::test
