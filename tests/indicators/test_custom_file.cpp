// Custom indicator definitions and their file, "custom.ini".

#include "indicators/customfile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kestrova::test::TempDir;
using kestrova::test::namesIn;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

// Matches sampleOscillatorText field for field; the two are compared in both directions below.
customIndicatorParms sampleOscillator()
{
    customIndicatorParms d;
    d.name = "Sample Oscillator";
    d.enabled = true;
    d.sortable = true;
    d.commandLine = "osc -q";
    d.paramOn = {true, false, false};
    d.paramDefault = {14, 0, 0};
    d.paramLabel = {"Period", "", ""};
    d.input = {false, false, false, true, false};
    d.outputOn = {true, false, false};
    d.legend = {"Osc", "", ""};
    d.axisLabel = "Oscillator";
    d.scaleMin = 0;
    d.scaleIncrement = 10;
    d.scaleMax = 100;
    d.showScale = true;
    d.lineAt = {30, 70};
    return d;
}

// Expected bytes, lines ending in CR LF: ** and the name (no # before it, so enabled), the
// sortable line, the command line, parameter flags, defaults, three starred labels, five input
// flags, three output flags, three starred legends, the starred axis label, then price-scale flag,
// minimum, increment, maximum and show-scale flag, and the count of reference lines with each
// value followed by a blank.
const std::string sampleOscillatorText = "**Sample Oscillator\r\nsortable\r\nosc -q\r\n1 0 0\r\n14 0 0\r\n"
                                         "*Period\r\n*\r\n*\r\n0 0 0 1 0\r\n1 0 0\r\n*Osc\r\n*\r\n*\r\n"
                                         "*Oscillator\r\n0 0 10 100 1\r\n2 30 70 \r\n";

// Keys each definition by its name; of a repeated name only the last is kept.
customIndicatorMap mapOf(std::vector<customIndicatorParms> definitions)
{
    customIndicatorMap map;
    for (auto& d : definitions) {
        const std::string name = d.name;
        map[name] = std::make_unique<customIndicatorParms>(std::move(d));
    }
    return map;
}

// Writes the text as custom.ini and requires the read to succeed.
customIndicatorMap readText(const std::string& text)
{
    writeBytes("custom.ini", text);
    customIndicatorMap map;
    EXPECT_TRUE(readCustomIndicators("custom.ini", map));
    return map;
}

// Names come out in map order, that is sorted.
std::vector<std::string> namesOf(const customIndicatorMap& map)
{
    std::vector<std::string> names;
    for (const auto& entry : map)
        names.push_back(entry.first);
    return names;
}

} // namespace

TEST(CustomIndicatorFile, WritesTheDocumentedLayout)
{
    TempDir dir;
    // The write leaves no temporary or backup file beside custom.ini.
    ASSERT_TRUE(writeCustomIndicators("custom.ini", mapOf({sampleOscillator()})));
    EXPECT_EQ(readBytes("custom.ini"), sampleOscillatorText);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"custom.ini"});
}

TEST(CustomIndicatorFile, ReadsWhatItWritesByteForByte)
{
    TempDir dir;
    customIndicatorParms plain;
    plain.name = "Average";
    plain.commandLine = "zarnex";
    plain.paramOn = {true, true, true};
    plain.paramDefault = {-3, 0, 12345};
    plain.input = {true, true, true, true, true};
    plain.outputOn = {true, true, true};
    plain.legend = {"a b", "c", "d"};
    // Not sortable and not enabled, so it reads back without the sortable flag and as disabled.
    plain.usePriceScale = true;
    plain.scaleMin = -0.5;
    // Values that six significant digits could not hold must come back exactly.
    plain.scaleIncrement = 1.25e-7;
    plain.scaleMax = 1523456;
    const auto written = mapOf({sampleOscillator(), plain});

    ASSERT_TRUE(writeCustomIndicators("custom.ini", written));
    const std::string first = readBytes("custom.ini");
    customIndicatorMap read;
    ASSERT_TRUE(readCustomIndicators("custom.ini", read));
    // Names come back sorted, Average first.
    ASSERT_EQ(namesOf(read), (std::vector<std::string>{"Average", "Sample Oscillator"}));
    EXPECT_EQ(*read["Sample Oscillator"], sampleOscillator());
    // Doubles read back as they were.
    EXPECT_EQ(read["Average"]->scaleMax, 1523456);
    EXPECT_EQ(read["Average"]->scaleIncrement, 1.25e-7);
    EXPECT_FALSE(read["Average"]->enabled);

    // Writing what was read reproduces the first file byte for byte.
    ASSERT_TRUE(writeCustomIndicators("custom.ini", read));
    EXPECT_EQ(readBytes("custom.ini"), first);
}

TEST(CustomIndicatorFile, ToleratesBlankLinesIndentationAndLoneStars)
{
    TempDir dir;
    // First: blank lines and indentation are skipped, the sortable line may be absent, a lone *
    // gives an empty label and '  *  x  ' gives x. Second: # before ** marks it disabled, and
    // numbers may be split over lines in any way, such as six on one line, inputs with outputs,
    // and the scale values with the line count and its value.
    const auto map = readText("\r\n  **  First  \r\n  first -a\r\n0 0 0\r\n0 0 0\r\n*\r\n*   \r\n  *  x  \r\n"
                              "0 0 0 1 0\r\n1 0 0\r\n*\r\n*\r\n*\r\n*\r\n0 0 0 0 0\r\n0 \r\n\r\n\r\n"
                              "  #**Second\r\nsecond\r\n0 0 0 0 0 0\r\n*\r\n*\r\n*\r\n0 0 0 0 0 0 0 0\r\n"
                              "*\r\n*\r\n*\r\n*\r\n0 0 0 0 0 1 5\r\n");
    ASSERT_EQ(namesOf(map), (std::vector<std::string>{"First", "Second"}));
    const customIndicatorParms& first = *map.at("First");
    EXPECT_TRUE(first.enabled);
    EXPECT_EQ(first.commandLine, "first -a");
    EXPECT_EQ(first.paramLabel, (std::array<std::string, 3>{"", "", "x"}));
    EXPECT_FALSE(map.at("Second")->enabled);
    EXPECT_EQ(map.at("Second")->lineAt, std::vector<double>{5});
    EXPECT_TRUE(isActiveCustomIndicator(map, "First"));
    EXPECT_FALSE(isActiveCustomIndicator(map, "Second"));
    // Lookup is case-sensitive, and a disabled definition is not active.
    EXPECT_FALSE(isActiveCustomIndicator(map, "first"));
}

TEST(CustomIndicatorFile, ALaterDefinitionOfTheSameNameReplacesTheEarlier)
{
    TempDir dir;
    auto second = sampleOscillator();
    second.commandLine = "other";
    // The same record twice, the second with another command line: one entry remains, holding the
    // later command.
    const auto map = readText(sampleOscillatorText + "\r\n" +
                              std::string(sampleOscillatorText).replace(sampleOscillatorText.find("osc -q"), 6, "other"));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(*map.at("Sample Oscillator"), second);
}

TEST(CustomIndicatorFile, BadValuesEndTheReadingAndKeepEarlierDefinitions)
{
    const std::string second = "#**Broken\r\nb\r\n";
    const std::string rest = "\r\n*\r\n*\r\n*\r\n0 0 0 1 0\r\n1 0 0\r\n*\r\n*\r\n*\r\n*\r\n0 0 0 0 0\r\n0 \r\n";
    const std::string third = "**After\r\nc\r\n0 0 0\r\n0 0 0" + rest;
    struct Case {
        const char* what;
        std::string broken;
    };
    // Each case breaks the second record; Sample Oscillator before it is kept, and After, though
    // valid, is never reached. The count case replaces the fourth character from the end of rest,
    // the line count, with z.
    const std::vector<Case> cases = {
        {"a flag written as 2", second + "0 2 0\r\n0 0 0" + rest + third},
        {"a default that is no number", second + "0 0 0\r\n0 x 0" + rest + third},
        {"a count that is no number",
         second + "0 0 0\r\n0 0 0" + std::string(rest).replace(rest.size() - 4, 1, "z") + third},
        {"a record cut short by the end of the file", second + "0 0 0\r\n0 0 0\r\n*\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto map = readText(sampleOscillatorText + c.broken);
        EXPECT_EQ(namesOf(map), std::vector<std::string>{"Sample Oscillator"}) << c.what;
    }
}

TEST(CustomIndicatorFile, RecordsWithoutANameAreNotKept)
{
    TempDir dir;
    std::string nameless = sampleOscillatorText;
    // Offset 2 skips the ** before the name.
    nameless.replace(2, std::string("Sample Oscillator").size(), "   ");
    // The junk line is skipped, the record with a blank name is dropped, and reading goes on to
    // the record after it.
    const auto map = readText("junk line\r\n" + nameless + sampleOscillatorText);
    EXPECT_EQ(namesOf(map), std::vector<std::string>{"Sample Oscillator"});
}

TEST(CustomIndicatorFile, AMissingFileLeavesTheMapAsItWas)
{
    TempDir dir;
    auto map = mapOf({sampleOscillator()});
    // A missing file returns false and leaves existing entries as they were.
    EXPECT_FALSE(readCustomIndicators("custom.ini", map));
    EXPECT_EQ(namesOf(map), std::vector<std::string>{"Sample Oscillator"});
}

TEST(CustomIndicatorFile, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    writeBytes("custom.ini", sampleOscillatorText);
    {
        kestrova::test::FullDisk full;
        // The full disk lasts only for this block, so the checks after it see the old file with
        // nothing left beside it.
        EXPECT_FALSE(writeCustomIndicators("custom.ini", mapOf({sampleOscillator()})));
    }
    EXPECT_EQ(readBytes("custom.ini"), sampleOscillatorText);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"custom.ini"});
    // A directory that does not exist makes the write fail too.
    EXPECT_FALSE(writeCustomIndicators("missing/custom.ini", customIndicatorMap{}));
}
