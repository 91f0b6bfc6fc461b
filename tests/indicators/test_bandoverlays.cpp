// The three band overlays on a six-bar history whose values are worked out by
// hand below (period 3, width 2), plus the reset at bar 0, the period clamp,
// the separation of the band and indicator arithmetic, and the unused
// plotBands, bandsHigh and bandsLow.

#include "indicators/arithmetic.h"
#include "indicators/bandoverlays.h"
#include "indicators/pricedisplays.h"
#include "tests/indicators/recordingplotwin.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

namespace {

using kestrova::test::smallHistory;

// One bar's three band values in upper, middle, lower order, so each brace triple in the tests
// reads as {upper, middle, lower}.
struct BandValues {
    double upper, middle, lower;
};

// Holds copies of the three calcState band series taken after a run. at(bar) uses vector::at, so a
// bar past the end throws std::out_of_range instead of reading beyond the series.
struct BandRun {
    std::vector<double> upper, middle, lower;
    BandValues at(std::size_t bar) const { return {upper.at(bar), middle.at(bar), lower.at(bar)}; }
};

// The Plot bar loop as the bands see it: the price display's reset, then one
// computeBandsInTurn per bar, up to the last bar or a bar where the plot stops.
BandRun runBands(bandOverlay& bands, const Ticker& t, int period, bool smoothed, double width,
                 int stopBefore = std::numeric_limits<int>::max())
{
    // The price display is loaded with the same history, and its prepareBar runs before
    // computeBandsInTurn on every bar. The tests rely on this order being the Plot loop's order.
    closingPrices display;
    display.loadSeries(t);
    bands.loadSeries(t);
    // calcState is shared global state, so the width must be set before the loop for every bar to
    // read it. The fixture's SetUp clears it again between tests.
    calcState.bandWidth = width;
    // The default stopBefore of INT_MAX runs every bar. A smaller value ends the run part way
    // through the history, as the run stopped at 70 does below.
    for (int bar = 0; bar < static_cast<int>(t.close.size()) && bar < stopBefore; ++bar) {
        calcState.currentBar = bar;
        display.prepareBar(period);
        bands.computeBandsInTurn(period, smoothed);
    }
    // The vectors are copied out of calcState by value, so a later runBands overwrites calcState
    // but not a BandRun already returned.
    return {calcState.upperBand, calcState.middleBand, calcState.lowerBand};
}

// The sizes are asserted first because an ASSERT ends the function on a mismatch, and the loop
// below indexes with [] without bounds checks. The 1e-12 tolerance absorbs the rounding of
// fractions such as 46/9.
void expectBands(const BandRun& run, const std::vector<BandValues>& expected)
{
    ASSERT_EQ(run.upper.size(), expected.size());
    ASSERT_EQ(run.middle.size(), expected.size());
    ASSERT_EQ(run.lower.size(), expected.size());
    for (std::size_t bar = 0; bar < expected.size(); ++bar) {
        EXPECT_NEAR(run.upper[bar], expected[bar].upper, 1e-12) << "upper, bar " << bar;
        EXPECT_NEAR(run.middle[bar], expected[bar].middle, 1e-12) << "middle, bar " << bar;
        EXPECT_NEAR(run.lower[bar], expected[bar].lower, 1e-12) << "lower, bar " << bar;
    }
}

class BandOverlayTest : public ::testing::Test {
protected:
    // Each test starts from a default calculationState, so no band series or bar counter carries
    // over from an earlier test.
    void SetUp() override { calcState = calculationState{}; }
};

// Closes 10 12 11 13 15 14. Bars before the period give zeros; from bar 3 the
// window is the last three closes: 12 11 13 (mean 12, deviation 1),
// 11 13 15 (13, 2), 13 15 14 (14, 1).
TEST_F(BandOverlayTest, BollingerSmoothed)
{
    bollingerBands bands;
    // Upper and lower are mean ± width × deviation, and the deviation divides by n - 1. For bar 4
    // the squares are 4 + 0 + 4 = 8, 8/2 = 4, the root is 2, so the bands are 13 ± 4 = 17 and 9.
    expectBands(runBands(bands, smallHistory(), 3, true, 2.0),
                {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {14, 12, 10}, {17, 13, 9}, {16, 14, 12}});
}

TEST_F(BandOverlayTest, BollingerAroundTheClose)
{
    bollingerBands bands;
    // The deviations are the same as in the smoothed case, but the middle is the bar's own close
    // (13, 15, 14). Bar 4 is therefore 15 ± 2×2 = 19 and 11.
    expectBands(runBands(bands, smallHistory(), 3, false, 2.0),
                {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {15, 13, 11}, {19, 15, 11}, {16, 14, 12}});
}

TEST_F(BandOverlayTest, BollingerMatchesDirectMeanAndDeviationOverALongHistory)
{
    const Ticker t = kestrova::test::randomHistory(30, 31);
    bollingerBands bands;
    // With period 20 the first nonzero bar is 20, whose window is closes 1 to 20. This matches the
    // small history, where period 3 first gives values at bar 3 from closes 1 to 3.
    const BandRun run = runBands(bands, t, 20, true, 1.5);
    for (std::size_t bar = 0; bar < 20; ++bar)
        EXPECT_EQ(run.middle[bar], 0.0) << "bar " << bar;
    for (std::size_t bar = 20; bar < 30; ++bar) {
        const auto first = t.close.begin() + static_cast<long>(bar) - 19;
        const double mean = std::accumulate(first, first + 20, 0.0) / 20;
        double squares = 0.0;
        for (auto it = first; it != first + 20; ++it)
            squares += (*it - mean) * (*it - mean);
        // The sample deviation divides by 19, that is period - 1, as the hand-worked case divides
        // 8 by 2.
        const double deviation = std::sqrt(squares / 19);
        EXPECT_NEAR(run.middle[bar], mean, 1e-9) << "bar " << bar;
        EXPECT_NEAR(run.upper[bar], mean + 1.5 * deviation, 1e-9) << "bar " << bar;
        EXPECT_NEAR(run.lower[bar], mean - 1.5 * deviation, 1e-9) << "bar " << bar;
    }
}

TEST_F(BandOverlayTest, BollingerPeriodOneAndPeriodZeroFollowTheClose)
{
    const Ticker t = smallHistory();
    // Zero and negative periods are expected to behave like period 1: every band equals the bar's
    // close. Bar 0, the reset bar, is not checked.
    for (int period : {1, 0, -4}) {
        bollingerBands bands;
        const BandRun run = runBands(bands, t, period, true, 2.0);
        for (std::size_t bar = 1; bar < t.close.size(); ++bar) {
            EXPECT_EQ(run.upper[bar], t.close[bar]) << "period " << period << ", bar " << bar;
            EXPECT_EQ(run.middle[bar], t.close[bar]) << "period " << period << ", bar " << bar;
            EXPECT_EQ(run.lower[bar], t.close[bar]) << "period " << period << ", bar " << bar;
        }
    }
}

TEST_F(BandOverlayTest, BollingerGivesZerosBeforeTheStartMonth)
{
    bollingerBands bands;
    // The window starts after every bar of the history, so only the middle band is checked, and
    // every value of it must be zero.
    bands.setDateWindow(202402, 202412); // after every bar of the history
    const BandRun run = runBands(bands, smallHistory(), 3, true, 2.0);
    for (double v : run.middle)
        EXPECT_EQ(v, 0.0);
}

// True ranges of bars 1 to 5: 3 2 3 3 2; the sum starts at 2 (bar 0), adds
// while bar < 3 (5, 7), then smooths: 7 - 7/3 + 3 = 23/3, 23/3 - 23/9 + 3 =
// 73/9, 73/9 - 73/27 + 2 = 200/27. The distance is 2 x sum / 3; the smoothed
// middle is the sum of up to three previous closes / 3.
TEST_F(BandOverlayTest, AtrSmoothed)
{
    // Each distance is width × smoothed sum / period: 2×5/3 = 10/3, 2×7/3 = 14/3, 2×(23/3)/3 =
    // 46/9, 2×(73/9)/3 = 146/27, 2×(200/27)/3 = 400/81. The middles are 10/3, 22/3, 33/3 = 11,
    // 36/3 = 12 and 39/3 = 13.
    const double d1 = 10.0 / 3, d2 = 14.0 / 3, d3 = 46.0 / 9, d4 = 146.0 / 27, d5 = 400.0 / 81;
    atrBands bands;
    expectBands(runBands(bands, smallHistory(), 3, true, 2.0),
                {{0, 0, 0},
                 {10.0 / 3 + d1, 10.0 / 3, 10.0 / 3 - d1},
                 {22.0 / 3 + d2, 22.0 / 3, 22.0 / 3 - d2},
                 {11 + d3, 11, 11 - d3},
                 {12 + d4, 12, 12 - d4},
                 {13 + d5, 13, 13 - d5}});
}

TEST_F(BandOverlayTest, AtrAroundThePreviousClose)
{
    // The distances are the same as in the smoothed case, but the middle is the previous bar's
    // close: 10, 12, 11, 13, 15.
    const double d1 = 10.0 / 3, d2 = 14.0 / 3, d3 = 46.0 / 9, d4 = 146.0 / 27, d5 = 400.0 / 81;
    atrBands bands;
    expectBands(runBands(bands, smallHistory(), 3, false, 2.0),
                {{0, 0, 0}, {10 + d1, 10, 10 - d1}, {12 + d2, 12, 12 - d2}, {11 + d3, 11, 11 - d3},
                 {13 + d4, 13, 13 - d4}, {15 + d5, 15, 15 - d5}});
}

// Midpoints 10 11.5 11 13 14.5 14, ranges 2 3 2 2 3 2. Sums of up to three
// bars: midpoints 21.5, 32.5, 35.5, 38.5, 41.5 and ranges 5, 7, 7, 7, 7.
TEST_F(BandOverlayTest, IrmaSmoothed)
{
    // d1 = 2×5/3 for bar 1, where only two ranges are summed. d = 2×7/3 applies from bar 2 on,
    // where the range sum stays at 7.
    const double d1 = 10.0 / 3, d = 14.0 / 3;
    irmaBands bands;
    expectBands(runBands(bands, smallHistory(), 3, true, 2.0),
                {{0, 0, 0},
                 {21.5 / 3 + d1, 21.5 / 3, 21.5 / 3 - d1},
                 {32.5 / 3 + d, 32.5 / 3, 32.5 / 3 - d},
                 {35.5 / 3 + d, 35.5 / 3, 35.5 / 3 - d},
                 {38.5 / 3 + d, 38.5 / 3, 38.5 / 3 - d},
                 {41.5 / 3 + d, 41.5 / 3, 41.5 / 3 - d}});
}

TEST_F(BandOverlayTest, IrmaAroundTheClose)
{
    const double d1 = 10.0 / 3, d = 14.0 / 3;
    irmaBands bands;
    // The middle here is the bar's own close (12, 11, 13, 15, 14), while the distances stay those
    // of the summed ranges.
    expectBands(runBands(bands, smallHistory(), 3, false, 2.0),
                {{0, 0, 0}, {12 + d1, 12, 12 - d1}, {11 + d, 11, 11 - d}, {13 + d, 13, 13 - d},
                 {15 + d, 15, 15 - d}, {14 + d, 14, 14 - d}});
}

TEST_F(BandOverlayTest, ASecondRunGivesIdenticalSeries)
{
    const Ticker t = kestrova::test::randomHistory(50, 37);
    bollingerBands bollinger;
    atrBands atr;
    irmaBands irma;
    // The same object is run twice on the same history. The exact vector equality shows that
    // nothing the object keeps from its first run changes the second.
    for (bandOverlay* bands : std::initializer_list<bandOverlay*>{&bollinger, &atr, &irma}) {
        const BandRun first = runBands(*bands, t, 7, true, 2.0);
        const BandRun second = runBands(*bands, t, 7, true, 2.0);
        EXPECT_EQ(first.upper, second.upper);
        EXPECT_EQ(first.middle, second.middle);
        EXPECT_EQ(first.lower, second.lower);
    }
}

// The overlays work out a block of bars ahead: a run that stops inside a
// block, or one over a history shorter than a block, leaves nothing that the
// next run, on another history or with other settings, picks up.
TEST_F(BandOverlayTest, ARunIsTheSameWhateverRanBeforeIt)
{
    const Ticker longer = kestrova::test::randomHistory(300, 43);
    const Ticker shorter = kestrova::test::randomHistory(20, 44);
    bollingerBands bollinger;
    atrBands atr;
    irmaBands irma;
    for (bandOverlay* bands : std::initializer_list<bandOverlay*>{&bollinger, &atr, &irma}) {
        // Runs on the 300-bar and 20-bar histories give the reference series before any partial or
        // differently set run has taken place.
        const BandRun first = runBands(*bands, longer, 20, true, 2.0);
        const BandRun firstShorter = runBands(*bands, shorter, 3, false, 1.5);
        // The result is thrown away. This run exists only to stop at bar 70, inside a block, with
        // other period, smoothing and width, leaving state that the repeated runs must not pick
        // up.
        runBands(*bands, longer, 7, false, 1.0, 70);
        const BandRun again = runBands(*bands, longer, 20, true, 2.0);
        const BandRun shorterAgain = runBands(*bands, shorter, 3, false, 1.5);
        // Exact equality is required, not a tolerance, so any leftover block value would fail
        // here.
        for (const auto& [run, expected] : {std::pair{&again, &first}, std::pair{&shorterAgain, &firstShorter}}) {
            EXPECT_EQ(run->upper, expected->upper);
            EXPECT_EQ(run->middle, expected->middle);
            EXPECT_EQ(run->lower, expected->lower);
        }
    }
}

TEST_F(BandOverlayTest, IndicatorArithmeticInTheSameLoopDoesNotDisturbTheBands)
{
    const Ticker t = kestrova::test::randomHistory(40, 41);
    bollingerBands bollinger;
    atrBands atr;
    // These baselines are taken before the loop below, with nothing else using indicatorArithmetic
    // in between.
    const BandRun bollingerAlone = runBands(bollinger, t, 5, true, 2.0);
    const BandRun atrAlone = runBands(atr, t, 5, true, 2.0);

    // The same loop with an indicator advancing the indicator instances.
    for (bandOverlay* bands : std::initializer_list<bandOverlay*>{&bollinger, &atr}) {
        calcState.bandWidth = 2.0;
        closingPrices display;
        display.loadSeries(t);
        for (int bar = 0; bar < 40; ++bar) {
            calcState.currentBar = bar;
            display.prepareBar(5);
            bands->computeBandsInTurn(5, true);
            // These calls feed the shared indicatorArithmetic unrelated volume, low and close data
            // on every bar, between the band steps.
            indicatorArithmetic.movingStdDev(t.volume[bar], 0, 3, bar == 0);
            indicatorArithmetic.trueRangeWilder(bar, 2, t.volume, t.low, t.close);
        }
        // The baseline is picked by pointer identity. Only the upper and lower series are compared
        // with it.
        const BandRun& alone = bands == &bollinger ? bollingerAlone : atrAlone;
        EXPECT_EQ(calcState.upperBand, alone.upper);
        EXPECT_EQ(calcState.lowerBand, alone.lower);
    }
}

TEST_F(BandOverlayTest, DataNeeds)
{
    Ticker noClose = smallHistory();
    // Each copy clears exactly one has flag, so each check isolates one series.
    noClose.hasClose = false;
    Ticker noHigh = smallHistory();
    noHigh.hasHigh = false;
    Ticker noVolume = smallHistory();
    noVolume.hasVolume = false;
    const bollingerBands bollinger;
    const atrBands atr;
    const irmaBands irma;
    for (const bandOverlay* bands : std::initializer_list<const bandOverlay*>{&bollinger, &atr, &irma}) {
        EXPECT_FALSE(bands->hasRequiredData(noClose));
        EXPECT_TRUE(bands->hasRequiredData(noVolume));
    }
    // Of the three overlays, only Bollinger still works without highs. The ATR and IRMA overlays
    // need them.
    EXPECT_TRUE(bollinger.hasRequiredData(noHigh));
    EXPECT_FALSE(atr.hasRequiredData(noHigh));
    EXPECT_FALSE(irma.hasRequiredData(noHigh));
}

TEST_F(BandOverlayTest, PlotBandsAndExtremes)
{
    irmaBands bands;
    bands.loadSeries(smallHistory()); // highs 11 13 12 14 16 15, lows 9 10 10 12 13 13
    kestrova::test::recordingPlotWin window;
    // calcState still holds the empty bands from SetUp, so plotBands sends the high and low series
    // as upper and lower with no middle. bandsHigh(1, 3) is the highest of 13, 12, 14, which shows
    // both ends of the range are included.
    bands.plotBands(&window);
    ASSERT_EQ(window.bandCalls.size(), 1u);
    EXPECT_EQ(window.bandCalls[0].upperBand, bands.highSeries());
    EXPECT_TRUE(window.bandCalls[0].middleBand.empty());
    EXPECT_EQ(window.bandCalls[0].lowerBand, bands.lowSeries());
    EXPECT_EQ(bands.bandsHigh(1, 3), 14.0);
    EXPECT_EQ(bands.bandsLow(3, 5), 12.0);

    // The expected extremes now span both the prices and these band vectors. bandsHigh(1, 3) takes
    // the upper band's 20. bandsLow(0, 2) takes the lower band's zeros. bandsLow(3, 5) keeps the
    // low of 12, under the band's 30s.
    calcState.upperBand = {0, 20, 0, 0, 0, 0};
    calcState.middleBand = {0, 15, 0, 0, 0, 0};
    calcState.lowerBand = {0, 5, 0, 30, 30, 30};
    bands.plotBands(&window);
    ASSERT_EQ(window.bandCalls.size(), 2u);
    EXPECT_EQ(window.bandCalls[1].middleBand, calcState.middleBand);
    EXPECT_EQ(bands.bandsHigh(1, 3), 20.0);
    EXPECT_EQ(bands.bandsHigh(2, 5), 16.0);
    EXPECT_EQ(bands.bandsLow(0, 2), 0.0);
    EXPECT_EQ(bands.bandsLow(3, 5), 12.0);
    EXPECT_EQ(bands.bandsHigh(4, 99), 16.0); // a range past the end reads only what is there
}

} // namespace
