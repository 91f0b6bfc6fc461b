// The wait cursor on Qt: it shows over every window while a command holds
// it, nests, and gives way to the arrow over a message box, which waits for
// the user rather than the user for the program.

#include "platform/base/uiservices.h"
#include "tests/support/overridecursor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using kestrova::test::overrideShape;

// The pointer while the box is up, as the box is answered.
std::optional<Qt::CursorShape> pointerOverABox()
{
    std::optional<Qt::CursorShape> shown;
    QTimer::singleShot(0, [&] {
        shown = overrideShape();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(platform::uiBackend().messageBox(nullptr, "Insufficient output data.", "Indicator Error", MB_OK), IDOK);
    return shown;
}

TEST(WaitCursor, ShowsWhileHeldNestsAndGivesWayToTheArrowOverABox)
{
    ASSERT_EQ(overrideShape(), std::nullopt);
    {
        const platform::WaitCursor outer;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        {
            const platform::WaitCursor inner;
            EXPECT_EQ(pointerOverABox(), Qt::ArrowCursor);
            EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), std::nullopt);
    // Without a wait, a box leaves every window's own pointer alone.
    EXPECT_EQ(pointerOverABox(), std::nullopt);
}

} // namespace
