// Window placement under a real window manager (openbox on a private X
// display, tests/support/underwindowmanager.sh): the frames it draws are its
// own, and a window it may let the user resize gets a thicker one than a
// fixed-size owner. Every window opens whole on the screen, title bar and
// bottom edge included, and a cascade of them leaves each title bar in sight.

#include "platform/ui/qtgeometry.h"
#include "platform/ui/windowplacement.h"
#include "tests/platform/titlebarinsight.h"
#include "tests/support/boundedwait.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Far beyond the moment a window manager takes to frame a window.
constexpr auto framingBound = 10s;

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool framed(const QWidget& w) { return w.frameGeometry() != w.geometry(); }

std::string describe(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Lets the window manager frame window and the placement settle, until the
// frame lies whole on the screen; fails with where it lies otherwise.
::testing::AssertionResult framedWholeOnScreen(const QWidget& window)
{
    const bool whole = kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            return framed(window) && screenArea().contains(window.frameGeometry());
        },
        framingBound);
    if (whole)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << describe(window.frameGeometry()) << " on the screen area "
                                         << describe(screenArea()) << (framed(window) ? "" : " (never framed)");
}

class UnderWindowManager : public ::testing::Test {
protected:
    // A fixed-size owner, as the main window is, shown with its frame at
    // frameTopLeft, or centred on the screen.
    QWidget& showOwner(std::optional<QPoint> frameTopLeft = std::nullopt)
    {
        owner = std::make_unique<QWidget>();
        owner->setFixedSize(596, 313);
        owner->move(frameTopLeft.value_or(screenArea().center() - QPoint(298, 166)));
        owner->show();
        EXPECT_TRUE(kestrova::test::eventually(
            [&] {
                QApplication::processEvents();
                return framed(*owner);
            },
            framingBound));
        return *owner;
    }

    // A window of the owner that the user may resize, with controls, as a
    // chart or the Help window is, placed beside the owner and shown.
    QWidget& openOwned(const QSize& client)
    {
        auto* window = new QWidget(owner.get(), Qt::Window);
        new QPushButton("Show", window);
        window->resize(client);
        platform::placeBesideOwner(*window, owner.get());
        window->show();
        return *window;
    }

    std::unique_ptr<QWidget> owner;
};

TEST_F(UnderWindowManager, ChartsOpenWholeOnScreenAndCascadeWithEveryTitleBarInSight)
{
    showOwner();
    std::vector<QWidget*> charts;
    for (int i = 0; i < 5; ++i) {
        charts.push_back(&openOwned(QSize(773, 523)));
        ASSERT_TRUE(framedWholeOnScreen(*charts.back())) << "chart " << i + 1;
    }
    for (std::size_t later = 1; later < charts.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const QRect a = charts[earlier]->frameGeometry(), b = charts[later]->frameGeometry();
            EXPECT_FALSE(kestrova::test::hidesTitleBar(platform::toTRect(b), platform::toTRect(a)))
                << "chart " << later + 1 << " at " << describe(b) << " hides the title bar of chart " << earlier + 1
                << " at " << describe(a);
        }
    }
}

TEST_F(UnderWindowManager, AWindowBesideAnOwnerMovedToACornerOpensWholeOnScreen)
{
    const QRect area = screenArea();
    for (const QPoint corner : {area.topLeft(), QPoint(area.right() - 600, area.bottom() - 340)}) {
        QWidget& owner = showOwner(corner);
        for (const QSize client : {QSize(773, 523), QSize(640, 560)})
            EXPECT_TRUE(framedWholeOnScreen(openOwned(client)))
                << "a " << client.width() << "x" << client.height() << " window beside the owner at "
                << describe(owner.frameGeometry());
    }
}

} // namespace
