// The main function of a benchmark program that makes windows: the one
// application object, headless, lives in main, so it is gone before Qt's own
// globals are (a static one would outlive them and crash the program's exit).
// CSV output, on the screen or to the --benchmark_out file, goes through a
// reporter that takes every benchmark's counters (wholecsvreporter.h).

#include "bench/support/wholecsvreporter.h"
#include "platform/ui/application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

namespace {

bool given(int argc, char** argv, std::string_view argument)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] == argument)
            return true;
    return false;
}

bool givenWithValue(int argc, char** argv, std::string_view flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).substr(0, flag.size()) == flag)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application("Kestrova");
    // Read before Initialize, which takes the flags out of argv.
    const bool csvShown = given(argc, argv, "--benchmark_format=csv");
    const bool csvFile = given(argc, argv, "--benchmark_out_format=csv") && givenWithValue(argc, argv, "--benchmark_out=");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchsupport::WholeCsvReporter shown;
    benchsupport::WholeCsvReporter file;
    benchmark::RunSpecifiedBenchmarks(csvShown ? &shown : nullptr, csvFile ? &file : nullptr);
    benchmark::Shutdown();
    return 0;
}
