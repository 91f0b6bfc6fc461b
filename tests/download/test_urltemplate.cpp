// URL templates: host and path, the symbol batch, the query placeholders,
// and what the user's values can (not) do to the request line.

#include "download/httprequest.h"
#include "download/urltemplate.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* url;
    const char* host;
    const char* path;
};

class UrlSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(UrlSplit, GivesHostAndPath)
{
    EXPECT_EQ(urlHost(GetParam().url), GetParam().host);
    EXPECT_EQ(urlPath(GetParam().url), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Templates, UrlSplit,
                         ::testing::Values(SplitCase{"http://quotes.example.com/dir/page?q=1", "quotes.example.com",
                                                     "/dir/page?q=1"},
                                           SplitCase{"http://quotes.example.com", "quotes.example.com", ""},
                                           SplitCase{"http://quotes.example.com/dir/", "quotes.example.com", "/dir/"},
                                           SplitCase{"http://host:8080/q", "host:8080", "/q"},
                                           SplitCase{"nohost", "", ""}, SplitCase{"", "", ""}));

TEST(ExpandSymbols, JoinsTheBatchLastFirstAndEmptiesIt)
{
    std::vector<std::string> batch{"A", "B", "C"};
    // Symbols are joined with "+" starting from the last one, and the batch vector is emptied in
    // the process.
    EXPECT_EQ(expandSymbols("/q?s=(sym+)&f=x", batch), "/q?s=C+B+A&f=x");
    EXPECT_TRUE(batch.empty());
    batch = {"X"};
    // Only the first "(sym+)" is filled; the second stays literal.
    EXPECT_EQ(expandSymbols("/q?s=(sym+)&t=(sym+)", batch), "/q?s=X&t=(sym+)");
    batch = {"X"};
    EXPECT_EQ(expandSymbols("/q", batch), "/q");
}

TEST(ExpandSymbols, EncodesEverySymbolButKeepsTheJoiningPlus)
{
    std::vector<std::string> batch{"A+B", "^DJI", "BRK A", "X\r\nHost: evil"};
    // Each symbol is percent-encoded: "+" becomes %2B, space %20, CR LF %0D%0A, so a symbol cannot
    // start a header line. Only the joining "+" stays unencoded.
    EXPECT_EQ(expandSymbols("/q?s=(sym+)", batch), "/q?s=X%0D%0AHost%3A%20evil+BRK%20A+%5EDJI+A%2BB");
}

struct PlaceholderCase {
    const char* placeholder;
    const char* from;
    const char* value;
};

class Placeholder : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholder, GivesItsPartOfTheDate)
{
    // The from-date comes as a parameter, the to-date is 000307 and the symbol is "abc". For
    // example, "(tm" takes the month of 000307 and gives 3.
    EXPECT_EQ(placeholderValue(GetParam().placeholder, GetParam().from, "000307", "abc"), GetParam().value);
}

// Year 50 gives 2050 and year 51 gives 1951. "(fm" and "(fd" drop the leading zero, while "(fmm"
// and "(fdd" keep it. "(xdd" and "(" both give 07, the day of 000307.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Placeholder,
    ::testing::Values(PlaceholderCase{"(fy", "990105", "99"}, PlaceholderCase{"(fyy", "990105", "99"},
                      PlaceholderCase{"(fyyy", "990105", "1999"}, PlaceholderCase{"(fyyyy", "990105", "1999"},
                      PlaceholderCase{"(fyyyy", "500105", "2050"}, PlaceholderCase{"(fyyyy", "510105", "1951"},
                      PlaceholderCase{"(fm", "990105", "1"}, PlaceholderCase{"(fmm", "990105", "01"},
                      PlaceholderCase{"(fd", "990105", "5"}, PlaceholderCase{"(fdd", "990105", "05"},
                      PlaceholderCase{"(fm", "991231", "12"}, PlaceholderCase{"(tm", "990105", "3"},
                      PlaceholderCase{"(xdd", "990105", "07"}, PlaceholderCase{"(s", "990105", "abc"},
                      // Short or hostile dates give what they hold, encoded.
                      PlaceholderCase{"(fdd", "99", ""}, PlaceholderCase{"(fd", "", ""},
                      PlaceholderCase{"(fyy", "9\n0105", "9%0A"}, PlaceholderCase{"(", "990105", "07"}));

TEST(ExpandQueryPlaceholders, FillsEveryPlaceholderValue)
{
    EXPECT_EQ(expandQueryPlaceholders("/h?t=(s)&y1=(fyyyy)&m1=(fm)&d1=(fdd)&y2=(tyy)&p=x", "990105", "000305", "abc"),
              "/h?t=abc&y1=1999&m1=1&d1=05&y2=00&p=x");
    // The symbol "a&b=c" is encoded to a%26b%3Dc, so it cannot add query parameters.
    EXPECT_EQ(expandQueryPlaceholders("/h?t=(s)&x&v=a(b", "990105", "000305", "a&b=c"), "/h?t=a%26b%3Dc&x=x&v=05");
}

TEST(RequestText, IsOneRequestLineWhateverThePathHolds)
{
    EXPECT_EQ(requestText("/q?s=A"), "GET /q?s=A HTTP/1.0\n\n");
    EXPECT_EQ(requestText(""), "GET  HTTP/1.0\n\n");
    // Space, CR, LF, DEL and bytes above 0x7F are encoded, while ":" and "/" stay. The path
    // therefore cannot break the single request line, and an empty path leaves two spaces.
    EXPECT_EQ(requestText("/a b\r\nX: y\x7f\xc3\xa9"), "GET /a%20b%0D%0AX:%20y%7F%C3%A9 HTTP/1.0\n\n");
}

} // namespace
