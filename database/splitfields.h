#pragma once
// The tokenizer every text file of the program is cut with, and the century
// rule for two-digit-year dates.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Cuts `text` into fields. Every character of `delimiter` is skipped before a
// field; a field ends where the whole delimiter next occurs, or at the end of
// the text. A one-character delimiter directly after the one that ended a
// field adds one empty field (however long the run); delimiters at the end of
// a text add one empty last field; a text made only of delimiter characters
// gives no field. `delimiter` must not be empty.
std::vector<std::string> splitFields(const std::string& text, const std::string& delimiter);
// The fields splitFields gives for a one-character delimiter, handed to `take`
// one by one as views into `text`, for readers that copy only some of them.
void forEachField(std::string_view text, char delimiter, const std::function<void(std::string_view)>& take);

// Century rule, text form: a date shorter than 8 characters gets "19" in front
// when it compares above "500000" byte by byte, "20" otherwise.
void expandYear(std::string& date);

// Century rule, number form: below 500000 add 20000000, below 1000000 add
// 19000000, larger values are already yyyymmdd. (Differs from the text form
// only for 500000 itself.)
std::int32_t widenDate(std::int32_t date);

// Whether the first line of the file (after leading white space) splits on ","
// into exactly seven fields: the test for a quote text file. A missing or
// empty file fails.
bool isSevenFieldFile(const std::string& path);
