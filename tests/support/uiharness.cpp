/*
 * Reports each unexpected dialog as a non-fatal failure of the running test.
 */
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

namespace kestrova::test {

UiHarness::UiHarness()
{
    onUnexpectedDialog([](const std::string& what) { ADD_FAILURE() << "unexpected " << what; });
}

} // namespace kestrova::test
