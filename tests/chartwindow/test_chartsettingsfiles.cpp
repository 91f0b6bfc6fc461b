// "tickincr.ini" and "annot.ini": the line formats, clamping and skipping of
// bad fields, the merge that keeps another chart's settings, a chart reading
// both at set-up and writing them back, and what the user is told when a
// chart's settings file cannot be written.

#include "chartwindow/chartsettingsfiles.h"

#include "tests/chartwindow/chartfixture.h"
// After the chart, whose drawing layer names a member as Qt names a macro.
#include "platform/ui/propertysheet.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

using namespace charttest;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

namespace {

struct TickLineCase {
    const char* line;
    double increment;
    std::vector<int> states;
    int extra;
    const char* writtenBack;
};

const TickLineCase kTickLines[] = {
    {"XYZ 2.5 1 0 2 2 2 2 2 0\n", 2.5, {1, 0, 2, 2, 2, 2, 2}, 0, "XYZ 2.5 1 0 2 2 2 2 2 0\n"},
    {"XYZ 2.5 1 0\n", 2.5, {1, 0, 2, 2, 2, 2, 2}, 2, "XYZ 2.5 1 0 2 2 2 2 2 2\n"},
    {"XYZ 2.5 1 x 0\n", 2.5, {1, 0, 2, 2, 2, 2, 2}, 2, "XYZ 2.5 1 0 2 2 2 2 2 2\n"},
    {"XYZ 2.5 7 -1 2a 2 2 2 2 9 5\n", 2.5, {2, 0, 2, 2, 2, 2, 2}, 2, "XYZ 2.5 2 0 2 2 2 2 2 2\n"},
    {"XYZ\n", 0.0, {2, 2, 2, 2, 2, 2, 2}, 2, "XYZ 0 2 2 2 2 2 2 2 2\n"},
    {"XYZ 1234567.5 2 2 2 2 2 2 2 2\n", 1234567.5, {2, 2, 2, 2, 2, 2, 2}, 2, "XYZ 1.23457e+06 2 2 2 2 2 2 2 2\n"},
};

} // namespace

TEST(TickIncrementFile, LinesReadAndWrittenBack)
{
    for (const TickLineCase& c : kTickLines) {
        SCOPED_TRACE(c.line);
        std::istringstream in(c.line);
        bandSettings settings;
        readTickIncrements(in, settings);
        ASSERT_EQ(settings.increments.count("XYZ"), 1u);
        EXPECT_DOUBLE_EQ(settings.increments["XYZ"], c.increment);
        EXPECT_EQ(settings.lineStates["XYZ"], c.states);
        EXPECT_EQ(settings.extraStates["XYZ"], c.extra);
        std::ostringstream out;
        writeTickIncrements(out, settings);
        EXPECT_EQ(out.str(), c.writtenBack);
    }
}

TEST(TickIncrementFile, LastLineWithoutEndIsReadAndEmptyFileMakesNoEntry)
{
    std::istringstream two("AAA 1 2 2 2 2 2 2 2 2\nBBB 2 2 2 2 2 2 2 2 2");
    bandSettings settings;
    readTickIncrements(two, settings);
    EXPECT_EQ(settings.increments.size(), 2u);
    EXPECT_EQ(settings.increments.count("BBB"), 1u);

    std::istringstream one("CCC 3");
    readTickIncrements(one, settings);
    EXPECT_EQ(settings.increments.count("CCC"), 1u);

    std::istringstream empty("");
    bandSettings none;
    readTickIncrements(empty, none);
    EXPECT_TRUE(none.increments.empty());
    std::ostringstream out;
    writeTickIncrements(out, none);
    EXPECT_EQ(out.str(), "");
}

TEST(TickIncrementFile, MergeKeepsWhatOtherChartsWrote)
{
    kestrova::test::TempDir dir;
    writeBytes("tickincr.ini", "AAA 1 2 2 2 2 2 2 2 2\r\nBBB 4 0 2 2 2 2 2 2 2\r\n");
    bandSettings mine;
    mine.increments = {{"AAA", 9.0}, {"BBB", 5.0}, {"CCC", 3.0}};
    mine.lineStates = {{"CCC", {1, 1, 1, 1, 1, 1, 1}}};
    ASSERT_TRUE(mergeTickIncrements("tickincr.ini", mine, {"BBB", "CCC"}));
    EXPECT_EQ(readBytes("tickincr.ini"),
              "AAA 1 2 2 2 2 2 2 2 2\r\nBBB 5 2 2 2 2 2 2 2 2\r\nCCC 3 1 1 1 1 1 1 1 2\r\n");
    EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{"tickincr.ini"});
}

TEST(TickIncrementFile, UnwritableFileIsReportedAndLeftAlone)
{
    kestrova::test::TempDir dir;
    std::filesystem::create_directory("tickincr.ini"); // a directory cannot be replaced by a file
    EXPECT_EQ(mergeTickIncrements("tickincr.ini", {{{"AAA", 1.0}}, {}, {}}, {"AAA"}).why(),
              "it is a folder, not a plain file");
    EXPECT_TRUE(std::filesystem::is_directory("tickincr.ini"));
    EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{"tickincr.ini"});
}

// Each chart settings file the user made read-only keeps its bytes and its
// mode; the writer says it did not write, and why.
TEST(ChartSettingsFiles, AReadOnlyFileIsLeftAsItIs)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        std::function<platform::Rewrite()> write;
    };
    const Case cases[] = {
        {tickIncrementFileName,
         [] { return mergeTickIncrements(tickIncrementFileName, {{{"AAA", 1.0}}, {}, {}}, {"AAA"}); }},
        {annotationSwitchFileName,
         [] { return saveAnnotationSwitches(annotationSwitchFileName, {{"Tirone mean"}, true, true}); }},
    };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        kestrova::test::TempDir dir;
        writeBytes(c.file, "kept as it is\r\n");
        fs::permissions(c.file, readOnly);
        EXPECT_EQ(c.write().why(), "it is read-only");
        EXPECT_EQ(readBytes(c.file), "kept as it is\r\n");
        EXPECT_EQ(fs::status(c.file).permissions(), readOnly);
        EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{c.file});
        fs::permissions(c.file, fs::perms::owner_all);
    }
}

TEST(AnnotationSwitchFile, OverlaysInNameOrderThenLagAndBandReadout)
{
    const std::set<std::string> names{"Raff channel", "linear regression", "Tirone mean"};
    std::istringstream in("LAG\nTirone mean\nsomething else\n");
    const annotationSwitches read = readAnnotationSwitches(in, names);
    EXPECT_EQ(read.overlays, (std::set<std::string>{"Tirone mean"}));
    EXPECT_TRUE(read.lag);
    EXPECT_FALSE(read.bandReadout);

    std::ostringstream out;
    writeAnnotationSwitches(out, {{"linear regression", "Raff channel"}, false, true});
    EXPECT_EQ(out.str(), "Raff channel\nlinear regression\nBANDREADOUT\n");
}

TEST(ChartSettingsFiles, ChartReadsBothAtSetUpAndWritesChangedSymbolsWhenClosed)
{
    kestrova::test::TempDir dir;
    writeBytes("annot.ini", "Tirone mean\r\nLAG\r\nBANDREADOUT\r\n");
    writeBytes("tickincr.ini", "KSTR 3 0 1 2 2 2 2 2 2\r\nOTHER 1 2 2 2 2 2 2 2 2\r\n");
    auto chart = makeChart();
    EXPECT_TRUE(chart->lagOn);
    EXPECT_TRUE(chart->bandReadout);
    EXPECT_DOUBLE_EQ(chart->bandIncrements["KSTR"], 3.0);

    // Another chart changes OTHER meanwhile.
    writeBytes("tickincr.ini", "KSTR 3 0 1 2 2 2 2 2 2\r\nOTHER 8 2 2 2 2 2 2 2 2\r\n");
    candleSticks display;
    plotPrices(*chart, display, weekdayData(80, 61), 0, 79, BandKind::Bollinger, 2, 2.0);
    EXPECT_EQ(chart->bandIncrementInUse, 1.5); // 3 over two bands
    ASSERT_TRUE(kestrova::test::retype(*chart, 128, "2.25"));
    ASSERT_TRUE(kestrova::test::click(*chart, 121));
    chart.reset();
    EXPECT_EQ(readBytes("tickincr.ini"), "KSTR 4.5 0 1 2 2 2 2 2 2\r\nOTHER 8 2 2 2 2 2 2 2 2\r\n");
}

TEST(ChartSettingsFiles, ChartThatChangedNothingLeavesTheFile)
{
    kestrova::test::TempDir dir;
    writeBytes("tickincr.ini", "KSTR 3 2 2 2 2 2 2 2 2\r\n");
    auto chart = makeChart();
    writeBytes("tickincr.ini", "KSTR 5 2 2 2 2 2 2 2 2\r\n");
    chart.reset();
    EXPECT_EQ(readBytes("tickincr.ini"), "KSTR 5 2 2 2 2 2 2 2 2\r\n");
}

// Each settings file a chart reads and writes, linked to the system's
// /dev/null (as a user may link a file away): the read at set-up and the
// write are refused, the user is told once which file and why, and the
// device and the link stay as they were. (A Configure that cannot save
// "config.ini" says so as well: the user asked for that write.)
TEST(ChartSettingsFiles, ARefusedFileIsToldOnceWithTheFileAndWhy)
{
    struct Case {
        const char* file;
        std::vector<const char*> told; // what each box says the program cannot do, the first at set-up
        std::function<void(std::unique_ptr<testPlotWin>&)> change; // what the user does that writes the file
    };
    const Case cases[] = {
        {annotationSwitchFileName, {"Cannot read "},
         [](auto& chart) { ASSERT_TRUE(kestrova::test::click(*chart, 127)); }}, // Lag
        {tickIncrementFileName, {"Cannot read "},
         [](auto& chart) {
             ASSERT_TRUE(kestrova::test::retype(*chart, 128, "2.25"));
             ASSERT_TRUE(kestrova::test::click(*chart, 121));
             chart.reset(); // deleting the chart writes, and says nothing again
         }},
        {"config.ini", {"Cannot read ", "Cannot write "},
         [](auto& chart) {
             chart->dispatchCommand(TNotification{chartConfigureCommand, 0, nullptr});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        kestrova::test::UiHarness harness;
        kestrova::test::TempDir dir;
        std::filesystem::create_symlink("/dev/null", c.file);
        harness.scriptPropertySheet([](TPropertySheet& sheet) { EXPECT_TRUE(kestrova::test::click(sheet, IDOK)); });
        for (std::size_t box = 0; box < c.told.size(); ++box)
            harness.answerMessageBox(IDOK);
        auto chart = makeChart();
        EXPECT_EQ(harness.messageBoxes().size(), 1u);
        candleSticks display;
        plotPrices(*chart, display, weekdayData(80, 61), 0, 79, BandKind::Bollinger, 2, 2.0);

        c.change(chart);
        ASSERT_EQ(harness.messageBoxes().size(), c.told.size());
        for (std::size_t box = 0; box < c.told.size(); ++box) {
            EXPECT_EQ(harness.messageBoxes()[box].text,
                      std::string(c.told[box]) + c.file + ": it leads to /dev/null, which is a device, not a plain file.");
            EXPECT_EQ(harness.messageBoxes()[box].caption, "Kestrova error");
            EXPECT_EQ(harness.messageBoxes()[box].flags, MB_OK | MB_ICONWARNING);
        }
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
        EXPECT_TRUE(std::filesystem::is_symlink(c.file));
        EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{c.file});
    }
}

// A read-only "annot.ini": the first refused write is told, the next nine
// toggles of Lag, an overlay and Band Readout (in this chart and in a second
// one) are not, and the file keeps its bytes.
TEST(ChartSettingsFiles, AReadOnlyFileIsToldOnceAcrossTenToggles)
{
    namespace fs = std::filesystem;
    kestrova::test::UiHarness harness;
    kestrova::test::TempDir dir;
    writeBytes(annotationSwitchFileName, "LAG\r\n");
    fs::permissions(annotationSwitchFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto first = makeChart();
    auto second = makeChart();
    candleSticks display;
    plotPrices(*first, display, weekdayData(80, 61), 0, 79, BandKind::Bollinger, 2, 2.0);
    plotPrices(*second, display, weekdayData(80, 61), 0, 79, BandKind::Bollinger, 2, 2.0);
    harness.answerMessageBox(IDOK);
    const int toggles[] = {127, 122, 130, 127, 126, 130, 125, 127, 122, 130}; // Lag, overlays, Band Readout
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(kestrova::test::click(i < 5 ? *first : *second, toggles[i])) << i;
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Cannot write annot.ini: it is read-only.");
    EXPECT_EQ(readBytes(annotationSwitchFileName), "LAG\r\n");
    fs::permissions(annotationSwitchFileName, fs::perms::owner_all);
}
