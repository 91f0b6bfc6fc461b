// The main function of a benchmark program that makes windows: the one
// application object, headless, lives in main, so it is gone before Qt's own
// globals are (a static one would outlive them and crash the program's exit).

#include "platform/ui/application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application("Kestrova");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
