#pragma once
// Stock splits from "splits.html" beside the record file, and the factor by
// which they scale a stored quote.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Appends the ratio and date of every usable split line of `symbol` from
// folder + "splits.html": the first run of lines holding ":" whose first token
// is the symbol. A line whose ratio holds "*", whose ratio is not a finite
// number above 0 (a divisor of 0, for one), or whose date is negative or has
// more than eight digits, is not used. What is no plain file in the file's
// place (a link loop included) gives none, and is told (once, until the file
// is read again); a missing file gives none in silence.
void readSplits(std::vector<double>& ratios, std::vector<int>& dates, const std::string& folder,
                const std::string& symbol);

// The product of the ratios of the splits dated (widened) on or after the
// record's date and, when `today` is given, before today.
double splitFactor(const std::vector<double>& ratios, const std::vector<int>& dates, std::int32_t recordDate,
                   std::int32_t today = 0);

// splitFactor for the records of one load, taken one after another: the
// factor is worked out again only for a date beyond the split dates around the
// date it was last worked out for (splits are rare, and records come in date
// order), so it is the factor splitFactor gives, product for product.
class SplitScale {
public:
    SplitScale(std::vector<double> ratios, std::vector<int> dates, std::int32_t today);
    double factorOn(std::int32_t recordDate)
    {
        if (recordDate <= after_ || recordDate > upTo_)
            rescale(recordDate);
        return factor_;
    }

private:
    void rescale(std::int32_t recordDate);

    std::vector<double> ratios_;
    std::vector<int> dates_;
    std::int32_t today_;
    // The factor of the record dates above after_ up to upTo_ (none yet).
    std::int32_t after_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t upTo_ = std::numeric_limits<std::int32_t>::min();
    double factor_ = 1.0;
};
