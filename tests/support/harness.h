#pragma once
// A test harness that fails the running test on any message box it was not
// told to expect.

#include "platform/base/testhooks.h"

namespace kestrova::test {

class Harness : public platform::TestHarness {
public:
    Harness();
};

} // namespace kestrova::test
