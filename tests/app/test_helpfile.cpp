// The help page against the program it describes: the quote line it teaches
// is one that File > New and Update from File take, every Alt key it names
// opens a menu or runs a command of the menus, and the chart's quote fields
// are where it says.
#include "chartwindow/xyplotwin.h"
#include "database/quoteline.h"
#include "database/splitfields.h"
#include "platform/base/dialogregistry.h"
#include "platform/base/menuresource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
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
    // Takes the text up to the next '<'; if none follows, find returns npos and substr keeps the
    // rest of the page.
    return html.substr(textStart, html.find('<', textStart) - textStart);
}

// Returns fields.size() when the name is absent, for example 7 for the seven-field format, so
// callers must check the index against the field count before they index with it.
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

    // Runs the example through both modes of QuoteLineRules, with 2 as the second argument when
    // not updating and 7 when updating. In each mode the date and symbol taken must be the fields
    // at the places the help's format names.
    for (const bool update : {false, true}) {
        const auto quote = acceptQuoteLine(example, QuoteLineRules{update, update ? 7u : 2u});
        ASSERT_TRUE(quote.has_value()) << example;
        // These checks keep the indexing below in range when the format omits a name.
        ASSERT_LT(fieldIndex(format, "date"), fields.size());
        ASSERT_LT(fieldIndex(format, "symbol"), fields.size());
        EXPECT_EQ(quote->date, fields[fieldIndex(format, "date")]);
        EXPECT_EQ(quote->symbol, fields[fieldIndex(format, "symbol")]);
    }
}

namespace {

// The main menu and its accelerator table share this id.
constexpr int mainMenuId = 100;

// Recurses into every popup so commands in nested submenus count too; items with id 0 are not
// collected.
void collectCommands(const std::vector<platform::MenuItemResource>& items, std::set<int>& commands)
{
    for (const auto& item : items) {
        if (item.id != 0)
            commands.insert(item.id);
        collectCommands(item.popup, commands);
    }
}

} // namespace

TEST(HelpFile, EveryAltKeyItNamesOpensAMenuOrRunsAMenuCommand)
{
    const platform::MenuResource* menu = platform::findMenuResource(mainMenuId);
    const platform::AcceleratorTableResource* table = platform::findAcceleratorTable(mainMenuId);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(table, nullptr);
    std::set<char> mnemonics;
    // The mnemonic is the letter after '&' in each top-level title, upper-cased so it compares
    // with the capital letter in the help's Alt+ text.
    for (const auto& popup : menu->items)
        if (const auto amp = popup.text.find('&'); amp != std::string::npos)
            mnemonics.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(popup.text[amp + 1]))));
    std::set<int> commands;
    collectCommands(menu->items, commands);

    const std::string html = helpText();
    // The word boundary keeps only a single capital letter, so "Alt+F" counts but "Alt+Fx" does
    // not.
    const std::regex altKey("Alt\\+([A-Z])\\b");
    int named = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), altKey); it != std::sregex_iterator(); ++it) {
        const char letter = (*it)[1].str()[0];
        ++named;
        // Otherwise the letter must be bound with Alt alone, with the capital letter itself as the
        // virtual key.
        if (mnemonics.count(letter))
            continue; // opens that menu
        const auto entry = std::find_if(table->entries.begin(), table->entries.end(), [&](const auto& e) {
            return e.virtualKey == letter && e.modifiers == platform::FALT;
        });
        ASSERT_NE(entry, table->entries.end()) << "Alt+" << letter << " is bound to nothing";
        EXPECT_EQ(commands.count(entry->command), 1u) << "Alt+" << letter << " runs no command of the menus";
    }
    // Guards against a regex that matches nothing and so passes every check.
    EXPECT_GT(named, 0);
}

TEST(HelpFile, ItSaysWhereTheChartShowsTheQuoteFields)
{
    const platform::DialogResource* chart = platform::findDialogResource(chartDialogId);
    ASSERT_NE(chart, nullptr);
    constexpr int drawAreaId = 101, firstQuoteEdit = 103, lastQuoteEdit = 113;
    const auto drawArea = std::find_if(chart->controls.begin(), chart->controls.end(),
                                       [](const platform::ControlResource& c) { return c.id == drawAreaId; });
    ASSERT_NE(drawArea, chart->controls.end());
    bool allUnder = true, allRight = true;
    int edits = 0;
    for (const platform::ControlResource& c : chart->controls) {
        if (c.kind != platform::ControlKind::Edit || c.id < firstQuoteEdit || c.id > lastQuoteEdit)
            continue;
        ++edits;
        // A field is under the chart when its top is at or below the draw area's bottom edge, for
        // example y of 110 or more for a draw area with y 10 and cy 100; right of it likewise uses
        // the right edge.
        allUnder = allUnder && c.y >= drawArea->y + drawArea->cy;
        allRight = allRight && c.x >= drawArea->x + drawArea->cx;
    }
    ASSERT_EQ(edits, 6) << "date, open, high, low, close and volume";
    // Exactly one layout must hold for all six fields, otherwise the help could not name a single
    // place.
    ASSERT_NE(allUnder, allRight) << "the fields lie either under the chart or right of it";
    EXPECT_EQ(elementOfClass(helpText(), "quote-fields-place"), allUnder ? "under the chart" : "on the right");
}
