// The help page against the program it describes: the quote line it teaches
// is one that File > New and Update from File take.
#include "database/quoteline.h"
#include "database/splitfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string helpText()
{
    std::ifstream file(HELP_FILE);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text of the one element of class `name` in html, empty when there is none.
std::string elementOfClass(const std::string& html, const std::string& name)
{
    const std::string opening = "class=\"" + name + "\">";
    const auto start = html.find(opening);
    if (start == std::string::npos)
        return {};
    const auto textStart = start + opening.size();
    return html.substr(textStart, html.find('<', textStart) - textStart);
}

std::size_t fieldIndex(const std::vector<std::string>& fields, const std::string& name)
{
    return static_cast<std::size_t>(std::find(fields.begin(), fields.end(), name) - fields.begin());
}

} // namespace

TEST(HelpFile, TheQuoteLineItTeachesIsTakenWithItsFieldsWhereItSays)
{
    const std::string html = helpText();
    const auto format = splitFields(elementOfClass(html, "quote-format"), ",");
    const std::string example = elementOfClass(html, "quote-line");
    ASSERT_EQ(format.size(), 7u) << "the help names the seven fields of a quote line";
    const auto fields = splitFields(example, ",");
    ASSERT_EQ(fields.size(), format.size()) << example;

    for (const bool update : {false, true}) {
        const auto quote = acceptQuoteLine(example, QuoteLineRules{update, update ? 7u : 2u});
        ASSERT_TRUE(quote.has_value()) << example;
        ASSERT_LT(fieldIndex(format, "date"), fields.size());
        ASSERT_LT(fieldIndex(format, "symbol"), fields.size());
        EXPECT_EQ(quote->date, fields[fieldIndex(format, "date")]);
        EXPECT_EQ(quote->symbol, fields[fieldIndex(format, "symbol")]);
    }
}
