// The plot style model: lookups, replacement, copies and shared fonts.

#include "chartelements/plotstyledefaults.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StyleModel, LookupOfAMissingItemAddsTheZeroValue)
{
    lineConfig lines;
    markerConfig markers;
    fontConfig fonts;
    // Each getter read of an absent item inserts it with a zero value: black, PS_SOLID, width or
    // size 0, an empty marker name, or a null font.
    EXPECT_EQ(lines.screenColor("new"), TColor::Black);
    EXPECT_EQ(lines.printColor("new"), TColor::Black);
    EXPECT_EQ(lines.screenStyle("new"), PS_SOLID);
    EXPECT_EQ(lines.printStyle("new"), PS_SOLID);
    EXPECT_EQ(lines.screenWidth("new"), 0);
    EXPECT_EQ(lines.printWidth("new"), 0);
    EXPECT_EQ(markers.screenColor("new"), TColor::Black);
    EXPECT_EQ(markers.printColor("new"), TColor::Black);
    EXPECT_EQ(markers.screenStyle("new"), "");
    EXPECT_EQ(markers.printStyle("new"), "");
    EXPECT_EQ(markers.screenSize("new"), 0);
    EXPECT_EQ(markers.printSize("new"), 0);
    EXPECT_EQ(fonts.screenFont("new"), nullptr);
    EXPECT_EQ(fonts.printFont("new"), nullptr);

    // After one read each, every map holds exactly the one inserted "new" entry.
    for (size_t count : {lines.screenColors().size(), lines.printColors().size(), lines.screenStyles().size(),
                         lines.printStyles().size(), lines.screenWidths().size(), lines.printWidths().size(),
                         markers.screenColors().size(), markers.printColors().size(),
                         markers.screenStyles().size(), markers.printStyles().size(), markers.screenSizes().size(),
                         markers.printSizes().size(), fonts.screenFonts().size(), fonts.printFonts().size()})
        EXPECT_EQ(count, 1u);
}

TEST(StyleModel, ReplacingAMapDropsWhatTheNewOneLacks)
{
    lineConfig lines = defaultLineStyle();
    EXPECT_EQ(lines.screenColor("quotes"), TColor(255, 0, 0));
    // The setter replaces the whole map instead of merging it into the old one.
    lines.setScreenColors({{"axes", TColor(1, 2, 3)}});
    EXPECT_EQ(lines.screenColors(), (ColorMap{{"axes", TColor(1, 2, 3)}}));
    EXPECT_EQ(lines.screenColor("quotes"), TColor::Black);
    // Reading the missing "quotes" added it back as black, next to "axes".
    EXPECT_EQ(lines.screenColors().size(), 2u);
    // The other maps are untouched.
    EXPECT_EQ(lines.printColor("quotes"), TColor(255, 0, 0));
}

TEST(StyleModel, LineItemsListBandHighlightBeforeBands)
{
    const ColorMap colors = defaultLineStyle().screenColors();
    std::vector<std::string> names;
    for (const auto& [name, color] : colors)
        names.push_back(name);
    // The expected order is byte-wise sorted, so the space in "band highlight" sorts it before
    // "bands".
    EXPECT_EQ(names, (std::vector<std::string>{"annotations", "axes", "band highlight", "bands", "grid", "indicator 1",
                                               "indicator 2", "indicator 3", "quotes"}));
}

TEST(StyleModel, BackgroundsAreKeptApart)
{
    lineConfig lines;
    lines.setScreenBackground(TColor(1, 1, 1));
    lines.setPrintBackground(TColor(2, 2, 2));
    EXPECT_EQ(lines.screenBackground(), TColor(1, 1, 1));
    EXPECT_EQ(lines.printBackground(), TColor(2, 2, 2));
}

TEST(StyleModel, FontCopiesShareTheFontObjects)
{
    // The two defaultFonts calls fill the screen map and the print map.
    fontConfig fonts = fontConfig(defaultFonts(), defaultFonts());
    FontMap working = fonts.screenFonts();
    // Copying the map copies the pointers, so the copy and the model hold the same font object.
    EXPECT_EQ(working.at("legend").get(), fonts.screenFont("legend").get());

    // A new font in the copy changes nothing until the copy is set.
    const TFontPtr old = fonts.screenFont("legend");
    working["legend"] = makeFont(LOGFONT{});
    EXPECT_EQ(fonts.screenFont("legend"), old);
    fonts.setScreenFonts(working);
    EXPECT_EQ(fonts.screenFont("legend"), working.at("legend"));
    // Setting the screen fonts leaves the print fonts at their defaults.
    EXPECT_EQ(fonts.printFont("legend")->Description().lfFaceName, "Times New Roman");
}

TEST(StyleModel, AReplacedFontLivesWhileAnythingRefersToIt)
{
    std::weak_ptr<TFont> watched;
    FontMap chartWindowFonts;
    {
        fontConfig fonts = fontConfig(defaultFonts(), defaultFonts());
        // This copy stands for the chart window's map and shares ownership of the original readout
        // font.
        chartWindowFonts = fonts.screenFonts();
        watched = fonts.screenFont("readout");
        FontMap working = fonts.screenFonts();
        working["readout"] = makeFont(LOGFONT{});
        // After this, the model no longer refers to the watched font; only chartWindowFonts does.
        fonts.setScreenFonts(working);
    }
    // The model and the working map are gone; the chart window still draws with it.
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(chartWindowFonts.at("readout")->Description().lfFaceName, "Times New Roman");
    // Dropping the last map that holds the font destroys it.
    chartWindowFonts.clear();
    EXPECT_TRUE(watched.expired());
}

} // namespace
