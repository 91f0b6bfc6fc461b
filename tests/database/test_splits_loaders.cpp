/*
 * Checks split adjustment and the record loaders: split factors read from a splits.html page,
 * SplitScale answering as splitFactor does for dates in any order, the Ticker appenders,
 * recordFieldViews' loadable volume, and the series loaders filling caller arrays from fixed-size
 * records. The Splits fixture writes the page into its directory, and factorOn reads it back for
 * one symbol. SeriesLoaders writes 25 records, keeping their offsets, and a split file before each
 * test.
 */
#include "database/records.h"
#include "database/seriesloaders.h"
#include "database/splits.h"
#include "database/tickerfields.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"

#include <optional>

using dbtest::crlf;
using dbtest::record;

class Splits : public dbtest::DatabaseTest {
protected:
    // readSplits takes the directory with a trailing slash as a prefix and fills ratios and dates
    // for the symbol; the default today of 0 lets every split count in the cases below.
    double factorOn(const std::string& symbol, std::int32_t date, std::int32_t today = 0)
    {
        std::vector<double> ratios;
        std::vector<int> dates;
        readSplits(ratios, dates, dir.path().string() + "/", symbol);
        return splitFactor(ratios, dates, date, today);
    }
};

TEST_F(Splits, RatiosApplyToRecordsUpToTheirDate)
{
    writeLines("splits.html", {"<html>", "Stock splits", "ABC 960102 2:1", "ABC 980615 3:2", "XYZ 970101 4:1",
                               "ABC 990101 5:1", "no colon here"});
    // A split counts for dates on or before its own. 19960101 and 19960102 get 2 * 1.5, and
    // 19960103 gets only the 3:2 split. ABC's 5:1 line, which comes after XYZ's, adds to no factor
    // here.
    const std::vector<std::pair<std::int32_t, double>> cases{
        {19960101, 3.0}, {19960102, 3.0}, {19960103, 1.5}, {19980615, 1.5}, {19990101, 1.0}};
    for (const auto& [date, factor] : cases)
        EXPECT_DOUBLE_EQ(factorOn("ABC", date), factor) << date;
    EXPECT_DOUBLE_EQ(factorOn("XYZ", 19960101), 4.0);
    EXPECT_DOUBLE_EQ(factorOn("NONE", 19960101), 1.0);
    // Splits dated today or later wait.
    EXPECT_DOUBLE_EQ(factorOn("ABC", 19960101, 19980615), 2.0);
}

TEST_F(Splits, UnusableLinesAndFilesGiveNoFactor)
{
    // 4314927398 is 2^32 + 19960102 and -4275007194 is 19960102 - 2^32: as 32-bit numbers both would be 19960102.
    writeLines("splits.html", {"ABC 960102 2:1*", "ABC 960103 2:0", "ABC 960104 0:2", "ABC 960105", "ABC 960106 3",
                               "ABC 4314927398 2:1", "ABC -4275007194 2:1"});
    // With every line unusable the factor stays 1, and the same holds once the file is removed.
    EXPECT_DOUBLE_EQ(factorOn("ABC", 19960101), 1.0);
    std::filesystem::remove(file("splits.html"));
    EXPECT_DOUBLE_EQ(factorOn("ABC", 19960101), 1.0);
}

TEST(SplitScale, GivesSplitFactorsFactorForDatesInAnyOrder)
{
    // Two splits on one day, a two-digit-year date, one dated today, and two
    // whose product would overflow, so that only one of them counts.
    const std::vector<double> ratios{2.0, 1.5, 3.0, 1e200, 1e200, 4.0, 5.0};
    const std::vector<int> dates{960102, 19980615, 19980615, 20000101, 20000102, 20100101, 20240601};
    std::vector<std::int32_t> days;
    for (const std::int32_t day : {19950101, 19960101, 19960102, 19960103, 19980614, 19980615, 19980616, 19991231,
                                   20000101, 20000102, 20000103, 20100101, 20240531, 20240601, 20240602})
        days.push_back(day);
    std::vector<std::int32_t> backwards(days.rbegin(), days.rend());
    std::vector<std::int32_t> toAndFro;
    for (std::size_t i = 0; i < days.size(); ++i)
        toAndFro.push_back(days[i % 2 == 0 ? i / 2 : days.size() - 1 - i / 2]);
    for (const std::int32_t today : {0, 20240601}) {
        for (const auto* order : {&days, &backwards, &toAndFro}) {
            // A fresh SplitScale is made for each order, so answers cannot lean on queries from a
            // previous order; today 20240601 makes the split of that day wait.
            SplitScale scale(ratios, dates, today);
            for (const std::int32_t day : *order)
                ASSERT_EQ(scale.factorOn(day), splitFactor(ratios, dates, day, today)) << day << " today " << today;
        }
    }
}

TEST(TickerFields, AppendersScaleAndClearFlagsOnEmptyFields)
{
    Ticker ticker;
    // The last argument scales: prices are divided by it and volume multiplied, so close "10" over
    // 2 gives 5 and volume 1000 by 2 gives 2000.
    appendVolume(ticker, 1000.0, 2);
    appendClose(ticker, "10", 2);
    appendOpen(ticker, "9", 3);
    // An empty field appends nothing and leaves its flag false.
    appendHigh(ticker, "", 2);
    appendLow(ticker, "8", 1);
    EXPECT_EQ(ticker.volume, std::vector<double>{2000});
    EXPECT_EQ(ticker.close, std::vector<double>{5});
    EXPECT_EQ(ticker.open, std::vector<double>{3});
    EXPECT_EQ(ticker.low, std::vector<double>{8});
    EXPECT_TRUE(ticker.high.empty());
    EXPECT_FALSE(ticker.hasHigh);
    EXPECT_TRUE(ticker.hasOpen && ticker.hasLow && ticker.hasClose && ticker.hasVolume);
}

TEST(TickerFields, OnlyALoadableRecordGivesItsVolume)
{
    // Volume 1e3 counts as 1000. A fraction, zero, an empty or missing volume, an extra field or
    // nan give no volume, and isLoadable follows the same verdict.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"19960102,AB,1,2,0.5,1.5,100", 100.0}, {"19960102,AB,1,2,0.5,1.5,1", 1.0},
        {"19960102,AB,1,2,0.5,1.5,1e3", 1000.0}, {"19960102,AB,1,2,0.5,1.5,0.5", std::nullopt},
        {"19960102,AB,1,2,0.5,1.5,0", std::nullopt}, {"19960102,AB,1,2,0.5,1.5,", std::nullopt},
        {"19960102,AB,1,2,0.5,1.5", std::nullopt},     {"19960102,AB,1,2,0.5,1.5,100,7", std::nullopt},
        {"19960102,AB,1,2,0.5,1.5,nan", std::nullopt}};
    for (const auto& [line, volume] : cases) {
        const RecordFieldViews fields = recordFieldViews(line);
        EXPECT_EQ(fields.loadableVolume(), volume) << line;
        EXPECT_EQ(fields.isLoadable(), volume.has_value()) << line;
    }
}

class SeriesLoaders : public dbtest::DatabaseTest {
protected:
    // Records of AB on 25 days; day 20 has six fields and day 22 a volume of 0.
    void SetUp() override
    {
        std::string records;
        for (int day = 1; day <= 25; ++day) {
            const std::string date = "199601" + std::string(day < 10 ? "0" : "") + std::to_string(day);
            // Day d has open d, high d + 1, low 1 and close d, so each value shows which day
            // filled it.
            std::string text = date + ",AB," + std::to_string(day) + "," + std::to_string(day + 1) + ",1," +
                               std::to_string(day) + "," + (day == 22 ? "0" : "100");
            if (day == 20)
                text = date + ",AB,1,1,1,1";
            // The offset is taken before the record is appended, so it is where that record
            // starts.
            offsets[date] = static_cast<FileOffset>(records.size());
            records += record(text);
        }
        kestrova::test::writeBytes(file("x.nxt"), records);
        // One 2:1 split on 19960110 touches the records of days 1 to 10.
        writeLines("splits.html", {"AB 960110 2:1"});
    }
    OffsetMap offsets;
};

TEST_F(SeriesLoaders, FillTheNewestRecordsIntoTheLastSlotsSplitAdjusted)
{
    platform::TextIfstream records(file("x.nxt"));
    std::vector<double> open(5, -1), high(5, -1), low(5, -1), close(5, -1), volume(5, -1);
    // The return is the number of slots filled, here all 5.
    EXPECT_EQ(loadOhlcvSeries(records, "AB", file("x.nxt"), offsets, open.data(), high.data(), low.data(),
                              close.data(), volume.data(), 5),
              5);
    // Days 18, 19, 21, 23, 24, 25 are loadable: the newest five fill the slots.
    EXPECT_EQ(close, (std::vector<double>{19, 21, 23, 24, 25}));
    // Those days come after the split, so the highs are d + 1 unadjusted.
    EXPECT_EQ(high, (std::vector<double>{20, 22, 24, 25, 26}));
    EXPECT_EQ(volume, (std::vector<double>(5, 100)));

    OffsetMap early{{"19960109", offsets.at("19960109")}, {"19960110", offsets.at("19960110")},
                    {"19960111", offsets.at("19960111")}, {"19960112", offsets.at("19960112")}};
    std::vector<double> h(10, -1), l(10, -1), c(10, -1);
    // Four records for ten slots: 4 is returned, the records fill the last four slots, and the six
    // slots before them are set to 0 rather than left at -1.
    EXPECT_EQ(loadHlcSeries(records, "AB", file("x.nxt"), early, h.data(), l.data(), c.data(), 10), 4);
    // Days 9 and 10 fall on or before the split and are halved, giving closes 4.5 and 5 and lows
    // 0.5; days 11 and 12 stay as stored.
    EXPECT_EQ(c, (std::vector<double>{0, 0, 0, 0, 0, 0, 4.5, 5, 11, 12}));
    EXPECT_EQ(l, (std::vector<double>{0, 0, 0, 0, 0, 0, 0.5, 0.5, 1, 1}));
}
