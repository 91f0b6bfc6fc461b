#include "platform/base/uiservices.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gauge.h"
#include "platform/ui/progressview.h"
#include "platform/ui/static.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>

namespace {

std::unique_ptr<platform::QtProgressView> makeView()
{
    std::unique_ptr<platform::ProgressView> view = platform::uiBackend().makeProgressView(nullptr, 1);
    auto* qtView = dynamic_cast<platform::QtProgressView*>(view.get());
    if (!qtView)
        return nullptr;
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
        EXPECT_FALSE(view->isWindow());
        view->setPercent(50); // an operation may still report before its next test
        view->setMessage("late");
        platform::pumpWaitingMessages();
        view->destroy(); // its owner closes what is left: nothing
        view.reset();
    }
}
