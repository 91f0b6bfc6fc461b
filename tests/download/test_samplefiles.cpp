// The shipped "sources.txt", "hsources.txt" and "filters.txt": every source
// names a filter that can convert its pages, the URLs fit their dialogs, and
// the filters show every delimiter kind and date format the converter knows.

#include "download/converter.h"
#include "download/filterlist.h"
#include "download/sourcelist.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The directory that holds the shipped sample files, given by the build as KESTROVA_SAMPLE_DIR.
const std::string sampleDir = KESTROVA_SAMPLE_DIR;

// Per file: the placeholder every URL must contain, the longest URL allowed, and the symbol used
// for filters whose pages lack a symbol column.
struct SampleSources {
    const char* file;
    const char* placeholder;
    // The upper limit on URL length: 79 for sources.txt and 255 for hsources.txt.
    std::size_t urlChars;
    const char* fixedSymbol; // history pages carry no symbol column
};

class SampleSourceFile : public ::testing::TestWithParam<SampleSources> {};

TEST_P(SampleSourceFile, NamesFiltersThatConvertItsPages)
{
    SourceList sources;
    FilterList filters;
    filters.read(sampleDir + "/filters.txt");
    const auto names = sources.read(sampleDir + "/" + GetParam().file);
    ASSERT_GE(names.size(), 2u);
    // The current source must be one of the names read; read returns the names so that count can
    // check them.
    EXPECT_EQ(names.count(sources.currentSource()), 1u);
    for (const auto& name : names) {
        const std::string url = sources.url(name);
        EXPECT_LE(url.size(), GetParam().urlChars) << name;
        EXPECT_NE(url.find(GetParam().placeholder), std::string::npos) << name;
        EXPECT_NE(url.find(".example."), std::string::npos) << name;
        // The filter the source names is built from its fields in filters.txt, so a missing or
        // short filter fails planConversion here.
        Filter filter(filters.fieldsOf(sources.filter(name)));
        if (GetParam().fixedSymbol)
            filter.setFixedSymbol(GetParam().fixedSymbol);
        std::string problem;
        // On failure, the source's name and planConversion's own explanation are printed.
        EXPECT_TRUE(planConversion(filter, problem)) << name << ": " << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SampleSourceFile,
                         ::testing::Values(SampleSources{"sources.txt", "(sym+)", 79, nullptr},
                                           SampleSources{"hsources.txt", "(s)", 255, "T"}));

// One page row per shipped filter and the quote line it gives.
struct SampleRow {
    const char* filter;
    const char* fixedSymbol;
    const char* row;
    const char* quote;
};

class SampleFilter : public ::testing::TestWithParam<SampleRow> {};

TEST_P(SampleFilter, ConvertsARowOfItsPage)
{
    FilterList filters;
    filters.read(sampleDir + "/filters.txt");
    Filter filter(filters.fieldsOf(GetParam().filter));
    if (GetParam().fixedSymbol)
        filter.setFixedSymbol(GetParam().fixedSymbol);
    std::string problem;
    const auto plan = planConversion(filter, problem);
    ASSERT_TRUE(plan) << problem;
    // A dropped row shows as "(dropped)", so a failing case prints readable text. Example:
    // spacequotes turns 4,250,000 into 42500, and closequotes leaves open and low empty.
    EXPECT_EQ(convertLine(*plan, GetParam().row).value_or("(dropped)"), GetParam().quote);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, SampleFilter,
    ::testing::Values(
        SampleRow{"csvquotes", nullptr, "\"IBM\",101.25,\"1/5/99\",102,99.5,100,4250000",
                  "19990105,IBM,100,102,99.5,101.25,4250000"},
        SampleRow{"spacequotes", nullptr, "IBM 5-Jan-99 100 102 99.5 101.25 4,250,000",
                  "19990105,IBM,100,102,99.5,101.25,42500"},
        SampleRow{"closequotes", nullptr, "990105 IBM 102 101.25 4250000", "19990105,IBM,,102,,101.25,4250000"},
        SampleRow{"semicolonquotes", nullptr, "IBM;1999-01-05;100;102;99.5;101.25;4250000",
                  "19990105,IBM,100,102,99.5,101.25,4250000"},
        SampleRow{"csvhistory", "IBM", "1999-01-05,100,102,99.5,101.25,4250000",
                  "19990105,IBM,100,102,99.5,101.25,4250000"},
        SampleRow{"archivehistory", "IBM", "5-Jan-99,100,102,99.5,101.25,4250000",
                  "19990105,IBM,100,102,99.5,101.25,4250"},
        SampleRow{"compacthistory", "IBM", "19990105 100 102 99.5 101.25 4250000",
                  "19990105,IBM,100,102,99.5,101.25,4250000"},
        SampleRow{"pipehistory", "IBM", "010599|100|102|99.5|101.25|4250000",
                  "19990105,IBM,100,102,99.5,101.25,4250000"}));

TEST(SampleFilters, ShowEveryDelimiterKindAndDateFormat)
{
    FilterList filters;
    std::set<std::string> delimiters, formats;
    // read returns the filter names; each filter's fields are then looked up by name.
    for (const auto& name : filters.read(sampleDir + "/filters.txt")) {
        const auto fields = filters.fieldsOf(name);
        // Every shipped filter must have exactly fieldCount fields, so that indexes 8 and 9 exist.
        ASSERT_EQ(fields.size(), Filter::fieldCount) << name;
        // The delimiter kind is at index 8 and the date format at index 9.
        delimiters.insert(fields[8]);
        formats.insert(fields[9]);
    }
    // Because these are sets, count is 1 as soon as any filter uses the kind. The empty kind
    // counts as one of them.
    for (const char* kind : {"comma", "space", "", ";", "|"})
        EXPECT_EQ(delimiters.count(kind), 1u) << "delimiter \"" << kind << "\"";
    for (const char* format : {"yymmdd", "yyyymmdd", "mm/dd/yy", "dd-mmm-yy", "yyyy-mm-dd", "mmddyy"})
        EXPECT_EQ(formats.count(format), 1u) << format;
}

} // namespace
