#pragma once
// The tokenizer every text file of the program is cut with, and the century
// rule for two-digit-year dates.

#include <algorithm>
#include <cstdint>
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
namespace fieldscan {

inline bool delimiterAt(std::string_view text, std::size_t position, char delimiter)
{
    return position < text.size() && text[position] == delimiter;
}

inline bool delimiterAt(std::string_view text, std::size_t position, std::string_view delimiter)
{
    return text.substr(std::min(position, text.size())).starts_with(delimiter);
}

// Where the next delimiter stands at or after `from`, or npos. Fields are
// short: a plain loop finds one character sooner than a call to memchr.
inline std::size_t findDelimiter(std::string_view text, char delimiter, std::size_t from)
{
    for (std::size_t p = from; p < text.size(); ++p)
        if (text[p] == delimiter)
            return p;
    return std::string_view::npos;
}

inline std::size_t findDelimiter(std::string_view text, std::string_view delimiter, std::size_t from)
{
    return text.find(delimiter, from);
}

// The scan of splitFields, for a delimiter of one character (every caller but
// two) or more; here so that a reader's `take` is inlined into it.
template <class Delimiter, class Take>
void scan(std::string_view text, const Delimiter& delimiter, const Take& take)
{
    const std::size_t length = text.size();
    std::size_t p = 0;
    while (p < length) {
        std::size_t start = text.find_first_not_of(delimiter, p);
        if (start == std::string_view::npos) {
            if (p == 0)
                break; // nothing but delimiter characters
            start = length;
        }
        const std::size_t end = findDelimiter(text, delimiter, start);
        if (end == std::string_view::npos) {
            take(text.substr(start));
            break;
        }
        take(text.substr(start, end - start));
        if (delimiterAt(text, end + 1, delimiter))
            take(std::string_view()); // a delimiter right after the one that ended the field
        p = end;
    }
}

} // namespace fieldscan

// The fields splitFields gives for a one-character delimiter, handed to `take`
// (a callable taking a std::string_view) one by one as views into `text`, for
// readers that copy only some of them.
template <class Take>
void forEachField(std::string_view text, char delimiter, const Take& take)
{
    fieldscan::scan(text, delimiter, take);
}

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
