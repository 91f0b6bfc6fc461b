#include "zarnex/exchange.h"

#include "zarnex/average.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>

namespace zarnex {
namespace {

// The main program's files are DOS text files: lines end with CR LF.
constexpr const char* lineEnd = "\r\n";

// The first number of a text as atol reads it (0 when there is none).
long leadingLong(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// The first number of a text as strtod reads it (0 when there is none).
double leadingDouble(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// General notation with 6 significant digits, as "%g" writes it.
std::string general6(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool writeDoneMarker(std::ostream& errors)
{
    std::ofstream done("done.txt", std::ios::binary | std::ios::trunc);
    done << "done" << lineEnd;
    done.close();
    if (!done) {
        errors << "zarnex: cannot write done.txt\n";
        return false;
    }
    return true;
}

// Averages every line of inputs into outputs. A line is read after skipping
// white space (so empty lines give nothing); a last line without a line end
// is incomplete and is not used.
void averageLines(std::istream& inputs, std::ostream& outputs, double alpha)
{
    ExponentialAverage average(alpha);
    std::string line;
    while (true) {
        inputs >> std::ws;
        std::getline(inputs, line);
        if (inputs.eof())
            break;
        outputs << general6(average.add(leadingDouble(line))) << lineEnd;
    }
}

} // namespace

int answerRequest(const std::vector<std::string>& arguments, std::ostream& errors)
{
    std::ofstream outputs("outputs.txt", std::ios::binary | std::ios::trunc);
    std::ifstream inputs("inputs.txt", std::ios::binary);

    // Without an answer the main program would wait for its time limit, so
    // every refusal still leaves an (empty) "outputs.txt" and "done.txt".
    auto refuse = [&](const std::string& why) {
        outputs.close();
        errors << "zarnex: " << why << '\n';
        writeDoneMarker(errors);
        return 1;
    };

    if (!outputs)
        return refuse("cannot write outputs.txt");
    if (arguments.empty())
        return refuse("no period given (usage: zarnex PERIOD)");
    if (!inputs)
        return refuse("cannot read inputs.txt");
    const long period = leadingLong(arguments[0]);
    if (period == -1)
        return refuse("the period -1 gives no average");

    averageLines(inputs, outputs, smoothingFactor(period));
    inputs.close();
    outputs.close();
    if (!outputs)
        return refuse("cannot write outputs.txt");
    return writeDoneMarker(errors) ? 0 : 1;
}

} // namespace zarnex
