// The main dialog and a chart as a screen reader and a keyboard user meet
// them: every control that takes the focus has a name (its caption's, without
// the colon), the parameter boxes take their captions' new names, and Tab
// into the price display lands on the checked button.

#include "tests/app/appfixture.h"

#include "platform/base/menuresource.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/static.h"
#include "tests/support/uidriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>

#include <vector>

namespace {

using kestrova::test::controlWidget;
using kestrova::test::pressKey;

// Ends a test with no screen reader listening, as the tests run.
struct ReaderListening {
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
};

std::string spokenName(QWidget* widget)
{
    QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface && iface->isValid() ? iface->text(QAccessible::Name).toStdString() : "(no interface)";
}

// Every control of window the keyboard can reach has a name to speak (a
// disabled one is not reached: a parameter the indicator does not use shows
// no caption, and so has no name).
void expectEveryFocusableControlNamed(TWindow& window)
{
    for (QWidget* control : window.GetHandle()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isEnabled())
            continue;
        if (control->focusPolicy() & Qt::TabFocus || qobject_cast<QAbstractButton*>(control)) {
            EXPECT_NE(spokenName(control), "") << control->metaObject()->className() << " at "
                                               << control->x() << ", " << control->y();
        }
    }
}

void expectNames(TWindow& window, const std::vector<std::pair<int, std::string>>& names)
{
    for (const auto& [id, name] : names)
        EXPECT_EQ(spokenName(controlWidget(window, id)), name) << id;
}

class AccessNames : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
    }
    std::string caption(int id) { return dynamic_cast<TStatic*>(dialog->ChildWithId(id))->GetText(); }
};

TEST_F(AccessNames, EveryMainDialogControlIsNamedByItsCaption)
{
    const ReaderListening reader;
    expectEveryFocusableControlNamed(*dialog);
    expectNames(*dialog, {
                             {mainctl::portfolio, "Portfolio"},
                             {mainctl::ticker, "Ticker"},
                             {mainctl::indicator, "Indicator"},
                             {mainctl::startDate, "Starting Date (YYMM)"},
                             {mainctl::plotLength, "Plot Length (mo.)"},
                             {mainctl::bandList, "Bands"},
                             {mainctl::bandPeriod, "Band Period"},
                             {mainctl::bandWidth, "Width (sd's)"},
                             {mainctl::bandNumber, "Number"},
                             {mainctl::closingPrices, "Closing Prices"},
                             {mainctl::candlesticks, "Candlesticks"},
                             {mainctl::grid, "Grid"},
                             {mainctl::addPortfolio, "+"},
                             {mainctl::plot, "Plot"},
                         });
    // The parameter boxes carry the names their captions show for the
    // indicator, and take the next indicator's; a blank caption (a parameter
    // the indicator does not use) names nothing, as the screen shows nothing.
    const std::pair<int, int> boxes[] = {
        {mainctl::param1, mainctl::label1}, {mainctl::param2, mainctl::label2}, {mainctl::param3, mainctl::label3}};
    for (const char* indicator : {"MACD", "Relative Strength Index", "Directional Movement", "None"}) {
        SCOPED_TRACE(indicator);
        chooseIndicator(indicator);
        for (const auto& [box, label] : boxes) {
            std::string name = caption(label);
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            EXPECT_EQ(spokenName(controlWidget(*dialog, box)), name) << box;
        }
    }
    // What a reader met: the boxes Relative Strength Index leaves unused
    // under blank captions, named for another indicator's parameters.
    chooseIndicator("Relative Strength Index");
    expectNames(*dialog, {{mainctl::param1, "Periods"}, {mainctl::param2, ""}, {mainctl::param3, ""}});
}

TEST_F(AccessNames, EveryChartControlIsNamedByItsCaption)
{
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    const ReaderListening reader;
    expectEveryFocusableControlNamed(*chart);
    expectNames(*chart, {
                            {120, "Start Date"},
                            {119, "End Date"},
                            {103, "Date"},
                            {105, "Open"},
                            {107, "High"},
                            {109, "Low"},
                            {111, "Close"},
                            {113, "Volume (100s)"},
                            {128, "Band Increment"},
                            {123, "Select"},
                            {115, "Annotations"},
                            {121, "Show"},
                        });
}

// A window shown and active, as the user's is, so the focus moves by keys.
void activate(TWindow& window)
{
    window.GetHandle()->show();
    window.GetHandle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.GetHandle()));
}

TEST_F(AccessNames, TabIntoThePriceDisplayLandsOnTheCheckedButton)
{
    writeFile("kestrova.ini", {"CANDLESTICKS = TRUE", "DEFAULTPORTFOLIO = main", "INDEXING = NEVER",
                               "INDICATOR = None", "PORTFOLIO = main.txt"});
    restart();
    ASSERT_EQ(dynamic_cast<TRadioButton*>(dialog->ChildWithId(mainctl::candlesticks))->GetCheck(), BF_CHECKED);
    activate(*frame);
    controlWidget(*dialog, mainctl::savePortfolio)->setFocus();
    pressKey(*dialog, VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), controlWidget(*dialog, mainctl::candlesticks));
    controlWidget(*dialog, mainctl::grid)->setFocus();
    pressKey(*dialog, VK_TAB, platform::FSHIFT);
    EXPECT_EQ(QApplication::focusWidget(), controlWidget(*dialog, mainctl::candlesticks));
}

} // namespace
