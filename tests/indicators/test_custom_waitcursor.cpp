// The look of the windows while a custom indicator's program computes: they
// take no input then, so the wait cursor shows over them until the answer.

#include "indicators/customindicator.h"

#include "tests/support/harness.h"
#include "tests/support/overridecursor.h"
#include "tests/support/tempdir.h"

#include <sys/stat.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace {

using kestrova::test::overrideShape;

using kestrova::test::writeBytes;

TEST(CustomRunLook, TheWaitCursorShowsFromTheStartOfTheWaitUntilTheAnswer)
{
    kestrova::test::TempDir dir;
    kestrova::test::Harness harness;
    calcState.clearSeries();
    // It answers only once the test has looked at the windows during its wait.
    writeBytes("slow", "#!/bin/sh\n: > started\nwhile [ ! -f go ]; do sleep 0.01; done\n"
                       "awk '{print $1 * 2}' inputs.txt > outputs.txt\necho done > done.txt\n");
    chmod("slow", 0755);
    customIndicatorParms d;
    d.name = "Slow";
    d.enabled = true;
    d.commandLine = "slow";
    d.input[inputClose] = true;
    d.outputOn = {true, false, false};
    customIndicator indicator;
    indicator.attachParms(&d);

    // The cursor at the first three pumps of the wait.
    std::vector<std::optional<Qt::CursorShape>> whileComputing;
    std::function<void()> watch = [&] {
        if (std::filesystem::exists("started"))
            whileComputing.push_back(overrideShape());
        if (whileComputing.size() == 3)
            writeBytes("go", "");
        else
            harness.atPump(1, watch);
    };
    harness.atPump(1, watch);
    const double bars[2] = {1, 2.5};
    indicator.beginRun();
    const std::optional<double> value = indicator.computeSeries(bars, bars, bars, bars, bars, 2, 5, 0, 0);
    indicator.endRun();

    EXPECT_EQ(value, 5.0); // the program's answer was taken
    EXPECT_EQ(whileComputing, decltype(whileComputing)(3, Qt::WaitCursor));
    EXPECT_EQ(overrideShape(), std::nullopt);
    EXPECT_TRUE(harness.messageBoxes().empty());
}

} // namespace
