// The one application object of a test program that uses the user interface:
// made before the first test and gone after the last. Tests run headless.
// KESTROVA_TEST_LOCALE names a locale to start the application under (the
// test of the numeric locale runs the program again with it).

#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (const char* locale = std::getenv("KESTROVA_TEST_LOCALE"))
            setenv("LC_ALL", locale, 1);
        app_ = std::make_unique<TApplication>("Kestrova");
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<TApplication> app_;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
