#include "database/splits.h"

#include "database/splitfields.h"
#include "platform/base/foldersync.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Eight digits at most: a larger number would wrap around to some real date.
constexpr long long kLatestDate = 99999999;

// Blank-separated tokens of a split line, up to the first three.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> found;
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos && found.size() < 3) {
        const std::size_t end = line.find(' ', start);
        found.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return found;
}

std::string firstToken(const std::string& line)
{
    auto found = tokens(line);
    return found.empty() ? std::string() : found[0];
}

// The ratio A:B as A / B; a token without ":" gives 1.
double ratioOf(const std::string& token)
{
    const auto colon = token.find(':');
    if (colon == std::string::npos)
        return 1.0;
    return std::atof(token.substr(0, colon).c_str()) / std::atof(token.substr(colon + 1).c_str());
}

} // namespace

void readSplits(std::vector<double>& ratios, std::vector<int>& dates, const std::string& folder,
                const std::string& symbol)
{
    // Most folders have none, and a look costs less than a stream; what the
    // look finds but the opening refuses (a link loop too) is told.
    const std::string path = folder + "splits.html";
    if (platform::nothingAt(path))
        return;
    platform::TextIfstream in(path);
    platform::tellReadRefusal(nullptr, path, platform::wholePathForUser(path), in.refusal(), "File Error");
    if (!in.is_open())
        return;
    std::string line;
    do {
        if (!std::getline(in, line))
            return;
    } while (line.find(':') == std::string::npos);
    while (firstToken(line) != symbol) {
        if (!std::getline(in, line) || line.find(':') == std::string::npos)
            return;
    }
    do {
        const auto found = tokens(line);
        if (found.size() == 3 && found[2].find('*') == std::string::npos) {
            const double ratio = ratioOf(found[2]);
            const long long date = std::atoll(found[1].c_str());
            if (std::isfinite(ratio) && ratio > 0 && date >= 0 && date <= kLatestDate) {
                dates.push_back(static_cast<int>(date));
                ratios.push_back(ratio);
            }
        }
    } while (std::getline(in, line) && firstToken(line) == symbol);
}

double splitFactor(const std::vector<double>& ratios, const std::vector<int>& dates, std::int32_t recordDate,
                   std::int32_t today)
{
    double factor = 1.0;
    for (std::size_t i = 0; i < ratios.size() && i < dates.size(); ++i) {
        const std::int32_t splitDate = widenDate(dates[i]);
        if (splitDate >= recordDate && (today == 0 || splitDate < today) && std::isfinite(factor * ratios[i]))
            factor *= ratios[i];
    }
    return factor;
}

SplitScale::SplitScale(std::vector<double> ratios, std::vector<int> dates, std::int32_t today)
    : ratios_(std::move(ratios)), dates_(std::move(dates)), today_(today)
{
}

void SplitScale::rescale(std::int32_t recordDate)
{
    factor_ = splitFactor(ratios_, dates_, recordDate, today_);
    // Between the nearest split dates below and at or above the date, a record
    // counts the same splits, in the same order.
    after_ = std::numeric_limits<std::int32_t>::min();
    upTo_ = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < ratios_.size() && i < dates_.size(); ++i) {
        const std::int32_t splitDate = widenDate(dates_[i]);
        if (splitDate < recordDate)
            after_ = std::max(after_, splitDate);
        else
            upTo_ = std::min(upTo_, splitDate);
    }
}
