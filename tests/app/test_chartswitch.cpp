// A chart's symbol switch and quote editing through the real main dialog: the
// pick in the chart's "Select:" list plots that symbol into the same chart
// with the dialog's settings; a symbol without data, or a pick while a plot
// runs, leaves the chart on its symbol and the list with the keyboard focus;
// the list switches to every symbol the main window plots; an edited close
// shows when the symbol is plotted again.

#include "tests/app/appfixture.h"

#include "chartelements/annotation.h"
#include "chartelements/quotes.h"
#include "database/historicaldatabase.h"
#include "indicators/plotwindowfactory.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QApplication>

#include <map>

namespace {

// Symbols of digits alone or of another script, stored with AAA's quotes.
const std::string digitsOnly = "1234";
const std::string otherScript = "\u65E5\u672C\u682A\u5F0F";

using kestrova::test::click;
using kestrova::test::control;
using kestrova::test::mouse;
using kestrova::test::pickItem;

// The fixture's chart, opened far enough to see its annotations and bars.
class switchingChart : public recordingChart {
public:
    using recordingChart::recordingChart;
    using xyPlotWin::pricePaneRect;
    using xyPlotWin::priceSeries;
    using xyPlotWin::symbol;
    using xyPlotWin::userAnnotations;
};

class ChartSwitch : public MainDialogTest {
protected:
    void SetUp() override
    {
        setPlotWindowMaker([](TWindow* parent) -> plotWin* { return new switchingChart(parent); });
        writeStandardFolder();
        addQuotesLike("AAA", {digitsOnly, otherScript});
        writeFile("main.txt", {"AAA", "BBB", "CCC"}); // CCC has no quotes
        writeFile("annot.ini", {"Raff channel"});
        start();
        chart = dynamic_cast<switchingChart*>(plot());
        ASSERT_NE(chart, nullptr);
    }
    void expectMessage(const std::string& text, const std::string& caption)
    {
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_EQ(harness.messageBoxes().back().text, text);
        EXPECT_EQ(harness.messageBoxes().back().caption, caption);
    }
    bool pickSymbol(const std::string& name)
    {
        return pickItem(*chart, 123, control<TListBox>(*chart, 123).FindExactString(name));
    }
    std::string selectedSymbol() { return control<TListBox>(*chart, 123).GetSelString(); }
    void placeLine()
    {
        auto& list = control<TListBox>(*chart, 115);
        ASSERT_TRUE(pickItem(*chart, 115, list.FindExactString("horizontal line")));
        mouse(*chart, MouseEvent::LButtonDown, {100, 100}, MK_LBUTTON);
        mouse(*chart, MouseEvent::LButtonDown, {200, 100}, MK_LBUTTON);
    }

    // Stores each of symbols with the quotes of model.
    void addQuotesLike(const std::string& model, const std::vector<std::string>& symbols)
    {
        const std::string quotes = kestrova::test::readBytes(dir.file("quotes.txt"));
        std::vector<std::string> lines;
        const std::string field = "," + model + ",";
        for (std::size_t start = 0, end; (end = quotes.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = quotes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (const auto at = line.find(field); at != std::string::npos)
                for (const std::string& symbol : symbols)
                    lines.push_back(std::string(line).replace(at + 1, model.size(), symbol));
        }
        ASSERT_FALSE(lines.empty());
        writeFile("more.txt", lines);
        HistoricalDataBase database(dir.file("quotes.nxt"));
        ASSERT_TRUE(database.updateFromText(dir.file("more.txt"), nullptr));
    }
    QWidget* symbolListWidget() { return kestrova::test::controlWidget(*chart, 123); }

    switchingChart* chart = nullptr;
};

TEST_F(ChartSwitch, PickedSymbolIsPlottedIntoTheSameChart)
{
    placeLine();
    ASSERT_EQ(chart->userAnnotations.size(), 2u); // the Raff channel of "annot.ini" and the line
    chart->display.clear();
    const int charts = recordingChart::madeSoFar();
    ASSERT_TRUE(pickSymbol("BBB"));
    EXPECT_EQ(recordingChart::madeSoFar(), charts);
    EXPECT_EQ(dialog->lastPlotWindow(), chart);
    EXPECT_EQ(chart->display, "closing");
    EXPECT_EQ(chart->symbol, "BBB");
    EXPECT_EQ(selectedSymbol(), "BBB");
    // The Plot command placed the overlay again; the line went with AAA.
    ASSERT_EQ(chart->userAnnotations.size(), 1u);
    EXPECT_TRUE(chart->IsWindowEnabled());
}

TEST_F(ChartSwitch, SymbolWithoutDataLeavesTheChartOnItsSymbol)
{
    placeLine();
    harness.answerMessageBox(IDOK); // "No records found." from the database
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(pickSymbol("CCC"));
    expectMessage("No current data for this symbol.", "RANGE ERROR");
    EXPECT_EQ(chart->symbol, "AAA");
    EXPECT_EQ(selectedSymbol(), "AAA");
    EXPECT_EQ(chart->userAnnotations.size(), 2u);
    EXPECT_TRUE(chart->IsWindowEnabled());
}

TEST_F(ChartSwitch, PickWhileAPlotRunsIsIgnoredAndTheChartEnabledAgain)
{
    chart->display.clear();
    harness.atPump(3, [this] { EXPECT_TRUE(pickSymbol("BBB")); });
    recordingChart* second = plot();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, chart);
    EXPECT_EQ(chart->display, ""); // nothing was plotted into the first chart
    EXPECT_EQ(chart->symbol, "AAA");
    EXPECT_EQ(selectedSymbol(), "AAA");
    EXPECT_TRUE(chart->IsWindowEnabled());
}

// The main window and the "Select:" list agree: a symbol the main window
// plots when it is typed is plotted when it is picked in the list.
TEST_F(ChartSwitch, TheListSwitchesToEverySymbolTheMainWindowPlots)
{
    std::map<std::string, std::vector<double>> typedCloses;
    for (const std::string& symbol : {digitsOnly, otherScript}) {
        SCOPED_TRACE(symbol);
        typeInto(mainctl::ticker, symbol);
        ASSERT_TRUE(click(*dialog, mainctl::addTicker));
        const recordingChart* typed = plot();
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->GetWindowText(), symbol);
        EXPECT_FALSE(typed->close.empty());
        typedCloses[symbol] = typed->close;
    }
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio)); // the portfolio a new chart lists
    typeInto(mainctl::ticker, "AAA");
    chart = dynamic_cast<switchingChart*>(plot());
    ASSERT_NE(chart, nullptr);
    for (const auto& [symbol, close] : typedCloses) {
        SCOPED_TRACE(symbol);
        chart->display.clear();
        ASSERT_TRUE(pickSymbol(symbol));
        EXPECT_EQ(chart->display, "closing");
        EXPECT_EQ(chart->symbol, symbol);
        EXPECT_EQ(chart->close, close);
        EXPECT_EQ(selectedSymbol(), symbol);
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// Whether the pick is plotted, has no data, or comes while a plot runs, the
// list keeps the keyboard focus and the next key moves its selection.
TEST_F(ChartSwitch, TheListKeepsTheFocusWhateverBecomesOfThePick)
{
    ASSERT_TRUE(kestrova::test::showActive(*chart));
    symbolListWidget()->setFocus(Qt::TabFocusReason);
    const auto expectFocusInTheList = [this] {
        EXPECT_EQ(QApplication::focusWidget(), symbolListWidget());
        EXPECT_EQ(chart->GetHandle()->focusWidget(), symbolListWidget());
    };
    ASSERT_TRUE(pickSymbol("BBB"));
    expectFocusInTheList();

    harness.answerMessageBox(IDOK); // "No records found." from the database
    harness.answerMessageBox(IDOK); // "No current data for this symbol."
    ASSERT_TRUE(pickSymbol("CCC"));
    EXPECT_EQ(selectedSymbol(), "BBB");
    expectFocusInTheList();

    harness.atPump(3, [this] { EXPECT_TRUE(pickSymbol("AAA")); });
    ASSERT_NE(plot(), nullptr);
    EXPECT_EQ(selectedSymbol(), "BBB");
    ASSERT_TRUE(kestrova::test::showActive(*chart));
    expectFocusInTheList();

    kestrova::test::pressKey(*chart, VK_UP); // the next key switches to AAA
    EXPECT_EQ(chart->symbol, "AAA");
    expectFocusInTheList();
}

TEST_F(ChartSwitch, EditedCloseShowsWhenTheSymbolIsPlottedAgain)
{
    constexpr int bar = 150;
    const TPoint point(chart->priceSeries->highPoint(bar).x,
                       chart->pricePaneRect.top + chart->pricePaneRect.Height() / 2);
    mouse(*chart, MouseEvent::LButtonDblClk, point, MK_LBUTTON);
    ASSERT_TRUE(kestrova::test::retype(*chart, 111, "42.25"));
    ASSERT_TRUE(click(*chart, 114));
    EXPECT_DOUBLE_EQ(chart->close.at(bar), fixtureClose(bar)); // the chart shows the old value until replotted
    ASSERT_TRUE(pickSymbol("BBB"));
    ASSERT_TRUE(pickSymbol("AAA"));
    EXPECT_DOUBLE_EQ(chart->close.at(bar), 42.25);
    EXPECT_DOUBLE_EQ(chart->close.at(bar + 1), fixtureClose(bar + 1));
}

} // namespace
