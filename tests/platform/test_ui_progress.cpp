/*
 * Tests the Qt progress view that the UI backend hands out, reaching it only through its concrete
 * type. Each test builds a view, calls create() to make its dialog, then checks what the user sees
 * or can do: the layout and wait cursor, how the gauge clamps percentages, what happens after the
 * window is closed, and when the window takes the keyboard on showing.
 */
#include "platform/base/uiservices.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gauge.h"
#include "platform/ui/progressview.h"
#include "platform/ui/static.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>
#include <QWindow>

namespace {

// Returns null when the backend made some other kind of ProgressView, so tests can assert on that
// instead of crashing on a failed cast.
std::unique_ptr<platform::QtProgressView> makeView(TWindow* startedFrom = nullptr)
{
    std::unique_ptr<platform::ProgressView> view = platform::uiBackend().makeProgressView(startedFrom, 1);
    auto* qtView = dynamic_cast<platform::QtProgressView*>(view.get());
    if (!qtView)
        return nullptr;
    // Ownership moves from the base-typed pointer to the derived one; without release() both would
    // delete the same object.
    view.release();
    return std::unique_ptr<platform::QtProgressView>(qtView);
}

} // namespace

TEST(ProgressView, ShowsTheProgressLayoutWithItsGauge)
{
    auto view = makeView();
    ASSERT_NE(view, nullptr) << "the application installs the Qt progress view";
    view->create();
    ASSERT_TRUE(view->isWindow());
    QWidget* window = view->dialog().GetHandle();
    EXPECT_EQ(window->windowTitle().toStdString(), "Database Operation");
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(view->messageLine().GetText(), "Please wait -- this can take awhile.");
    EXPECT_FALSE(kestrova::test::controlWidget(view->dialog(), 102)->isVisibleTo(window)); // never shown
    QWidget* gauge = view->gauge().GetHandle();
    EXPECT_EQ(gauge->geometry(), QRect(55, 38, 200, 24));

    view->setMessage("Reading Index -- Please Wait");
    EXPECT_EQ(view->messageLine().GetText(), "Reading Index -- Please Wait");
}

TEST(ProgressView, GaugeKeepsThePercentageWithinZeroToHundred)
{
    auto view = makeView();
    ASSERT_NE(view, nullptr);
    view->create();
    struct Case {
        int percent;
        const char* shown;
    };
    // The label shows the clamped value: 150 shows "100%" and -5 shows "0%", while the bounds 100
    // and 0 pass through unchanged.
    for (Case c : {Case{42, "42%"}, Case{150, "100%"}, Case{-5, "0%"}, Case{100, "100%"}, Case{0, "0%"}}) {
        view->setPercent(c.percent);
        EXPECT_EQ(view->gauge().GetLabel(), c.shown) << c.percent;
    }
}

TEST(ProgressView, CancelOrTheCloseBoxDestroysTheWindowAndLeavesTheViewDeletable)
{
    for (bool byCloseBox : {false, true}) {
        auto view = makeView();
        ASSERT_NE(view, nullptr);
        view->create();
        if (byCloseBox)
            kestrova::test::closeBox(view->dialog());
        else
            EXPECT_TRUE(kestrova::test::click(view->dialog(), IDCANCEL));
        // The dialog is gone, but the view object lives on and must still accept updates, a pumped
        // message queue and destroy() without touching the dead window.
        EXPECT_FALSE(view->isWindow());
        view->setPercent(50); // an operation may still report before its next test
        view->setMessage("late");
        platform::pumpWaitingMessages();
        view->destroy(); // its owner closes what is left: nothing
        view.reset();
    }
}

// A progress window takes the keyboard from the window whose command started
// it (Escape and Enter then reach it, and a screen reader is told of it),
// never from another of the program's windows the user turned to, nor from
// another application.
TEST(ProgressView, TakesTheKeyboardOnlyFromTheWindowItWasStartedIn)
{
    kestrova::test::UiHarness harness;
    TWindow owner(nullptr, "owner"), chart(nullptr, "chart");
    ASSERT_TRUE(owner.Create());
    ASSERT_TRUE(chart.Create());
    struct Row {
        const char* name;
        TWindow* active;
        bool keyboardElsewhere;
        bool takes;
    };
    const Row rows[] = {
        {"started in the active window", &owner, false, true},
        {"another of the program's windows active", &chart, false, false},
        {"another application has the keyboard", &owner, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(kestrova::test::showActive(*row.active));
        harness.giveKeyboardElsewhere(row.keyboardElsewhere);
        auto view = makeView(&owner);
        ASSERT_NE(view, nullptr);
        view->create();
        QWidget* window = view->dialog().GetHandle();
        // Both the widget attribute and the native window's property are checked, and they must
        // agree: the window takes the keyboard only when neither asks to show without activating.
        EXPECT_EQ(!window->testAttribute(Qt::WA_ShowWithoutActivating), row.takes);
        EXPECT_EQ(!window->windowHandle()->property("_q_showWithoutActivating").toBool(), row.takes);
        // Resets the harness so the next row starts with the keyboard back in this program.
        harness.giveKeyboardElsewhere(false);
    }
}
