#pragma once
// Stock splits from "splits.html" beside the record file, and the factor by
// which they scale a stored quote.

#include <cstdint>
#include <string>
#include <vector>

// Appends the ratio and date of every usable split line of `symbol` from
// folder + "splits.html": the first run of lines holding ":" whose first token
// is the symbol. A line whose ratio holds "*", whose ratio is not a finite
// number above 0 (a divisor of 0, for one), or whose date is negative or has
// more than eight digits, is not used.
void readSplits(std::vector<double>& ratios, std::vector<int>& dates, const std::string& folder,
                const std::string& symbol);

// The product of the ratios of the splits dated (widened) on or after the
// record's date and, when `today` is given, before today.
double splitFactor(const std::vector<double>& ratios, const std::vector<int>& dates, std::int32_t recordDate,
                   std::int32_t today = 0);
