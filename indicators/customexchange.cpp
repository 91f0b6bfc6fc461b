/*
 * Writes the price series that a custom indicator's program reads and the signal file that
 * announces a request. It also reads the program's answer back into the output lines shared
 * through calcState. Both streams use the classic locale, so numbers keep a decimal point. Each
 * pass over a bar first pumps waiting window messages.
 */
#include "indicators/customexchange.h"

#include "indicators/calculationstate.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <locale>
#include <sstream>

namespace {

// A value of a series that is shorter than the close series (its history
// lacked the field) is written as 0 rather than read past the end.
double valueAt(const std::vector<double>& series, std::size_t bar)
{
    return bar < series.size() ? series[bar] : 0.0;
}

} // namespace

bool writeCustomInputs(const customInputSeries& series, const std::array<bool, 5>& selected)
{
    platform::TextOfstream out(customInputsFile);
    if (!out.is_open())
        return false;
    out.imbue(std::locale::classic());
    const std::vector<double>* prices[4] = {&series.open, &series.high, &series.low, &series.close};
    for (std::size_t bar = 0; bar < series.close.size(); ++bar) {
        platform::pumpWaitingMessages();
        for (int k = 0; k < 4; ++k)
            if (selected[k])
                out << valueAt(*prices[k], bar) << ' ';
        if (selected[4])
            out << valueAt(series.volume, bar);
        out << '\n';
    }
    out.close();
    // After close, the stream's state also reports whether the final flush failed.
    return static_cast<bool>(out);
}

void writeCustomSignal(const char* line)
{
    platform::TextOfstream out(customSignalFile);
    out << line << '\n';
}

customOutputs readCustomOutputs(const std::array<bool, 3>& outputOn)
{
    customOutputs result;
    std::vector<double>* lines[3] = {&calcState.outputLine1, &calcState.outputLine2, &calcState.outputLine3};
    // Line 3 is read only together with line 2.
    const int linesPerBar = !outputOn[1] ? 1 : !outputOn[2] ? 2 : 3;
    const platform::FileRead read = platform::readPlainFile(customOutputsFile);
    result.refusal = read.why();
    std::istringstream in(read.text());
    in.imbue(std::locale::classic());
    while (true) {
        platform::pumpWaitingMessages();
        for (int k = 0; k < linesPerBar; ++k) {
            double value = 0;
            // The first missing or unparsable value ends the reading. A bar cut short leaves the
            // earlier lines one value longer, and the counts show this.
            if (!(in >> value))
                return result;
            lines[k]->push_back(value);
            ++result.counts[k];
        }
    }
}
