// Window placement under a real window manager (openbox on a private X
// display of the size the test is registered with,
// tests/support/underwindowmanager.sh): the frames it draws are its own,
// and a window it may let the user resize gets a thicker one than a
// fixed-size owner. With the owner centred, at the top left and at the
// bottom right, one to five charts open whole on the screen, none exactly
// on another, the first ones (as many as the screen's height leaves room
// for, half a title bar apart) with every earlier title bar at least half in
// sight; and the owner can be brought forward over them. Registered also
// with Qt scaling by 1.5, where the frames are checked in the screen's
// device pixels.

#include "platform/ui/qtgeometry.h"
#include "platform/ui/windowplacement.h"
#include "tests/platform/titlebarinsight.h"
#include "tests/support/boundedwait.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Far beyond the moment a window manager takes to frame or raise a window.
constexpr auto windowManagerBound = 10s;

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool framed(const QWidget& w) { return w.frameGeometry() != w.geometry(); }

std::string describe(const QRect& r)
{
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// What an X tool prints about the display.
QString xOutput(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The number xwininfo prints after label.
int xwininfoValue(const QString& out, const QString& label)
{
    const qsizetype at = out.indexOf(label);
    return at < 0 ? -1 : out.mid(at + label.size()).section('\n', 0, 0).trimmed().toInt();
}

// A window's frame in the screen's device pixels, as the X server has it:
// its client area grown by the frame extents the window manager announces
// (Qt's own figures are rounded to device-independent pixels).
QRect deviceFrame(const QWidget& window)
{
    const QString client = xOutput("xwininfo", {"-id", QString::number(window.winId())});
    const QStringList extents =
        xOutput("xprop", {"-id", QString::number(window.winId()), "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (extents.size() != 4)
        return {};
    const int left = extents[0].trimmed().toInt(), right = extents[1].trimmed().toInt();
    const int top = extents[2].trimmed().toInt(), bottom = extents[3].trimmed().toInt();
    return QRect(xwininfoValue(client, "Absolute upper-left X:") - left,
                 xwininfoValue(client, "Absolute upper-left Y:") - top,
                 xwininfoValue(client, "Width:") + left + right, xwininfoValue(client, "Height:") + top + bottom);
}

// Whether the X server has window's client area where Qt last put it, and
// no placement waits for the window's first framing (the placement names
// its watch "framing watch"): a window placed again by its own frame has
// moved there.
bool settled(const QWidget& window)
{
    if (window.findChild<QObject*>("framing watch", Qt::FindDirectChildrenOnly))
        return false;
    const QString client = xOutput("xwininfo", {"-id", QString::number(window.winId())});
    const qreal scale = window.devicePixelRatioF();
    return xwininfoValue(client, "Absolute upper-left X:") == qRound(window.geometry().x() * scale) &&
           xwininfoValue(client, "Absolute upper-left Y:") == qRound(window.geometry().y() * scale);
}

QRect deviceScreen()
{
    const QString root = xOutput("xwininfo", {"-root"});
    return QRect(0, 0, xwininfoValue(root, "Width:"), xwininfoValue(root, "Height:"));
}

// Lets the window manager frame window and the placement settle, until the
// frame lies whole on the screen, in Qt's pixels and in the screen's own;
// fails with where it lies otherwise.
::testing::AssertionResult framedWholeOnScreen(const QWidget& window)
{
    const bool whole = kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            return framed(window) && settled(window) && screenArea().contains(window.frameGeometry()) &&
                   deviceScreen().contains(deviceFrame(window));
        },
        windowManagerBound);
    if (whole)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << describe(window.frameGeometry()) << " on the screen area "
                                         << describe(screenArea()) << ", in device pixels "
                                         << describe(deviceFrame(window)) << " on " << describe(deviceScreen())
                                         << (framed(window) ? "" : " (never framed)");
}

// The top-level windows from the bottom of the window manager's stack to its top.
std::vector<WId> stackingOrder()
{
    const QString out = xOutput("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    std::vector<WId> ids;
    for (const QString& word : out.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids.push_back(word.trimmed().toULongLong(nullptr, 16));
    return ids;
}

bool stackedAbove(const QWidget& upper, const QWidget& lower)
{
    const std::vector<WId> order = stackingOrder();
    const auto u = std::find(order.begin(), order.end(), upper.winId());
    const auto l = std::find(order.begin(), order.end(), lower.winId());
    return u != order.end() && l != order.end() && u > l;
}

enum class OwnerAt { centre, topLeft, bottomRight };

class UnderWindowManager : public ::testing::TestWithParam<OwnerAt> {
protected:
    // A fixed-size owner, as the main window is, shown at its place.
    QWidget& showOwner(OwnerAt where)
    {
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle("owner");
        owner->setFixedSize(596, 313);
        owner->show();
        EXPECT_TRUE(kestrova::test::eventually(
            [&] {
                QApplication::processEvents();
                return framed(*owner);
            },
            windowManagerBound));
        const QRect area = screenArea();
        const QSize frame = owner->frameGeometry().size();
        const QPoint frameCorner = where == OwnerAt::topLeft       ? area.topLeft()
                                   : where == OwnerAt::bottomRight ? area.bottomRight() - QPoint(frame.width(), frame.height()) + QPoint(1, 1)
                                                                   : area.center() - QPoint(frame.width(), frame.height()) / 2;
        owner->move(frameCorner); // a top-level window's move places its frame
        EXPECT_TRUE(kestrova::test::eventually(
            [&] {
                QApplication::processEvents();
                return owner->frameGeometry().topLeft() == frameCorner;
            },
            windowManagerBound))
            << describe(owner->frameGeometry());
        return *owner;
    }

    // A modeless dialog of the owner that the user may resize, with
    // controls, as a chart is, placed beside the owner and shown.
    QWidget& openChart(const QSize& client)
    {
        auto* window = new QWidget(owner.get(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        window->setWindowTitle("chart");
        new QPushButton("Show", window);
        window->resize(client);
        platform::placeBesideOwner(*window, owner.get());
        window->show();
        return *window;
    }

    std::unique_ptr<QWidget> owner;
};

TEST_P(UnderWindowManager, ChartsOpenWholeApartWithTitleBarsInSightAndTheOwnerComesForward)
{
    showOwner(GetParam());
    std::vector<QWidget*> charts;
    std::vector<TRect> frames;
    for (int i = 0; i < 5; ++i) {
        charts.push_back(&openChart(QSize(773, 523)));
        ASSERT_TRUE(framedWholeOnScreen(*charts.back())) << "chart " << i + 1;
        frames.push_back(platform::toTRect(charts.back()->frameGeometry()));
        for (int j = 0; j < i; ++j)
            EXPECT_NE(frames[i].TopLeft(), frames[j].TopLeft()) << "chart " << i + 1 << " opens on chart " << j + 1;
    }
    const QMargins margins = charts.front()->windowHandle()->frameMargins();
    const int titleBar = margins.top();
    const int cascade = std::min(5, (screenArea().height() - frames.front().Height()) / ((titleBar + 1) / 2) + 1);
    for (int later = 1; later < cascade; ++later)
        for (int earlier = 0; earlier < later; ++earlier) {
            const std::vector<TRect> upTo(frames.begin(), frames.begin() + later + 1);
            EXPECT_TRUE(kestrova::test::titleBarHalfInSight(upTo, static_cast<std::size_t>(earlier), titleBar))
                << "chart " << later + 1 << " at " << describe(charts[later]->frameGeometry())
                << " hides the title bar of chart " << earlier + 1 << " at "
                << describe(charts[earlier]->frameGeometry());
        }

    owner->raise();
    owner->activateWindow();
    EXPECT_TRUE(kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            return std::all_of(charts.begin(), charts.end(), [&](const QWidget* c) { return stackedAbove(*owner, *c); });
        },
        windowManagerBound))
        << "the owner stays under its charts";
}

INSTANTIATE_TEST_SUITE_P(Owners, UnderWindowManager,
                         ::testing::Values(OwnerAt::centre, OwnerAt::topLeft, OwnerAt::bottomRight),
                         [](const auto& info) {
                             return std::string(info.param == OwnerAt::centre    ? "centred"
                                                : info.param == OwnerAt::topLeft ? "topLeft"
                                                                                 : "bottomRight");
                         });

TEST(UnderWindowManagerHelp, AWindowBesideAnOwnerInACornerOpensWholeOnScreen)
{
    const QRect area = screenArea();
    for (const QPoint corner : {area.topLeft(), QPoint(area.right() - 600, area.bottom() - 340)}) {
        QWidget owner;
        owner.setFixedSize(596, 313);
        owner.move(corner);
        owner.show();
        auto* help = new QWidget(&owner, Qt::Window);
        help->resize(640, 560);
        platform::placeBesideOwner(*help, &owner);
        help->show();
        EXPECT_TRUE(framedWholeOnScreen(*help)) << "Help beside the owner at " << describe(owner.frameGeometry());
    }
}

} // namespace
