/*
 * Each harness marks the running test failed, without stopping it, on every message box reported
 * as unexpected.
 */
#include "tests/support/harness.h"

#include <gtest/gtest.h>

namespace kestrova::test {

Harness::Harness()
{
    onUnexpectedMessageBox([](const platform::ShownMessageBox& box) {
        ADD_FAILURE() << "unexpected message box \"" << box.caption << "\": " << box.text;
    });
}

} // namespace kestrova::test
