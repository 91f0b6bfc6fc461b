#pragma once
// CSV output of a benchmark program whose benchmarks report counters of their
// own (a memory figure, a figure only past some size): Google Benchmark's CSV
// reporter fixes its columns at the first benchmark's counters and aborts at
// any counter it meets later, so this one holds every run until the last and
// writes them under one header, each row leaving the others' columns empty.

#include <benchmark/benchmark.h>

#include <vector>

namespace benchsupport {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations" // the CSV reporter is kept, if deprecated
class WholeCsvReporter : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override { runs_.insert(runs_.end(), reports.begin(), reports.end()); }
    void Finalize() override
    {
        if (!runs_.empty())
            benchmark::CSVReporter::ReportRuns(runs_);
        benchmark::CSVReporter::Finalize();
    }

private:
    std::vector<Run> runs_;
};
#pragma GCC diagnostic pop

} // namespace benchsupport
