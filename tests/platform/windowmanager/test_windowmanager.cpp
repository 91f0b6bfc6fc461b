// Window placement under a real window manager (openbox on a private X
// display of the size the test is registered with,
// tests/support/underwindowmanager.sh, and at the Qt scale or font
// resolution it is registered with): the frames it draws are its own, and
// a window it may let the user resize gets a thicker one than a fixed-size
// owner. With the owner at each place of a grid over the screen, fifteen
// charts open, as the window system reports their frames in the screen's
// device pixels: none exactly on another, each whole on the screen where
// the chart at its smallest fits it (a frame as high as the screen too,
// at fractional scales), the title bars of the last ten at
// least half in sight where the screen is high enough for two cascades of
// five a title bar apart at scale 1, and those of the first five where it
// is high enough for five half a title bar apart; and the owner can be
// brought forward over them.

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
#include <cmath>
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

// A window's frame margins in device pixels, as the window manager announces them.
QMargins deviceMargins(const QWidget& window)
{
    const QStringList extents =
        xOutput("xprop", {"-id", QString::number(window.winId()), "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (extents.size() != 4)
        return {};
    return QMargins(extents[0].trimmed().toInt(), extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                    extents[3].trimmed().toInt());
}

// A window's frame in the screen's device pixels, as the X server has it:
// its client area grown by the frame extents the window manager announces
// (Qt's own figures are rounded to device-independent pixels).
QRect deviceFrame(const QWidget& window)
{
    const QString client = xOutput("xwininfo", {"-id", QString::number(window.winId())});
    const QMargins m = deviceMargins(window);
    if (m.isNull())
        return {};
    return QRect(xwininfoValue(client, "Absolute upper-left X:") - m.left(),
                 xwininfoValue(client, "Absolute upper-left Y:") - m.top(),
                 xwininfoValue(client, "Width:") + m.left() + m.right(),
                 xwininfoValue(client, "Height:") + m.top() + m.bottom());
}

// The place, in device pixels, that Qt last asked the window manager to
// put window at (its client area's corner, or its frame's where it moved
// the window by its frame), as Qt tells it in the window's size hints.
QPoint requestedPlace(const QWidget& window)
{
    const QString hints = xOutput("xprop", {"-id", QString::number(window.winId()), "WM_NORMAL_HINTS"});
    const QString label = "user specified location:";
    const qsizetype at = hints.indexOf(label);
    if (at < 0)
        return QPoint(-1, -1);
    const QStringList xy = hints.mid(at + label.size()).section('\n', 0, 0).split(',');
    return xy.size() == 2 ? QPoint(xy[0].trimmed().toInt(), xy[1].trimmed().toInt()) : QPoint(-1, -1);
}

// Whether the X server has window where Qt last asked for it (its client
// area or its frame there), Qt has heard where it is, and no placement waits
// for the window's first framing (the placement names its watch "framing
// watch"): a window placed again by its own frame has moved there.
bool settled(const QWidget& window)
{
    if (window.findChild<QObject*>("framing watch", Qt::FindDirectChildrenOnly))
        return false;
    const QString info = xOutput("xwininfo", {"-id", QString::number(window.winId())});
    const QPoint client(xwininfoValue(info, "Absolute upper-left X:"), xwininfoValue(info, "Absolute upper-left Y:"));
    const QMargins m = deviceMargins(window);
    const QPoint requested = requestedPlace(window);
    const qreal scale = window.devicePixelRatioF();
    return (requested == client || requested == client - QPoint(m.left(), m.top())) &&
           qRound(client.x() / scale) == window.geometry().x() && qRound(client.y() / scale) == window.geometry().y();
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

// The owner's place: its frame's share of the screen's free room left of
// it and above it, in quarters.
struct OwnerAt {
    int across;
    int down;
};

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
        // An owner larger than the screen (at scale 2) lies at its top left.
        const QPoint frameCorner(area.left() + std::max(0, area.width() - frame.width()) * where.across / 4,
                                 area.top() + std::max(0, area.height() - frame.height()) * where.down / 4);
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
    // controls, as a chart is, no smaller than a chart keeps its texts
    // whole (at scale 1.5 on a 768-pixel-high screen, its frame fills the
    // screen's height), placed beside the owner and shown.
    QWidget& openChart()
    {
        auto* window = new QWidget(owner.get(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        window->setWindowTitle("chart");
        new QPushButton("Show", window);
        window->setMinimumSize(smallestChart);
        window->resize(773, 523);
        platform::placeBesideOwner(*window, owner.get());
        window->show();
        return *window;
    }

    static constexpr QSize smallestChart{697, 494};

    std::unique_ptr<QWidget> owner;
};

std::string framesAt(const std::vector<TRect>& frames)
{
    std::string text;
    for (const TRect& f : frames)
        text += " " + describe(QRect(f.left, f.top, f.Width(), f.Height()));
    return text;
}

TEST_P(UnderWindowManager, FifteenChartsOpenApartWholeWithTitleBarsInSightAndTheOwnerComesForward)
{
    showOwner(GetParam());
    const QRect screen = deviceScreen();
    std::vector<QWidget*> charts;
    std::vector<TRect> frames;
    for (int i = 0; i < 15; ++i) {
        charts.push_back(&openChart());
        // Settled where the window system has it; whole or not, checked below.
        ASSERT_TRUE(kestrova::test::eventually(
            [&] {
                QApplication::processEvents();
                return framed(*charts.back()) && settled(*charts.back()) && deviceFrame(*charts.back()).isValid();
            },
            windowManagerBound))
            << "chart " << i + 1 << " never framed";
        frames.push_back(platform::toTRect(deviceFrame(*charts.back())));
    }
    const int titleBar = deviceMargins(*charts.front()).top();
    const qreal scale = charts.front()->devicePixelRatioF();
    const TRect& first = frames.front();
    const QSize smallestFrame(qRound(smallestChart.width() * scale) + first.Width() -
                                  qRound(charts.front()->width() * scale),
                              qRound(smallestChart.height() * scale) + first.Height() -
                                  qRound(charts.front()->height() * scale));
    // A frame as high as the screen too, at a fractional scale: Qt rounds
    // the place of a window moved by its frame's corner to row 0 as it
    // rounds 0 (where a client area's rounded place may leave no row for
    // such a frame).
    const bool fitsWhole = smallestFrame.width() <= screen.width() && smallestFrame.height() <= screen.height();
    // Two cascades of five a title bar apart below the chart as it opens;
    // five charts half a title bar apart (and a device pixel each that
    // rounding may take) below the chart at its smallest.
    const bool roomForTwoCascades = scale == 1 && qRound(523 * scale) + first.Height() -
                                                          qRound(charts.front()->height() * scale) + 9 * titleBar <=
                                                      screen.height();
    const int rounding = static_cast<int>(std::ceil(scale)) - 1;
    const bool roomForFive = fitsWhole && smallestFrame.height() + 4 * (titleBar / 2 + rounding) <= screen.height();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (fitsWhole) {
            EXPECT_TRUE(platform::toTRect(screen).Contains(frames[i]))
                << "chart " << i + 1 << " at" << framesAt({frames[i]}) << " on " << describe(screen);
        }
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(frames[i], frames[j]) << "chart " << i + 1 << " opens exactly on chart " << j + 1;
    }
    for (std::size_t n = 2; n <= frames.size(); ++n) {
        if (!roomForTwoCascades && !(roomForFive && n <= 5))
            continue;
        const std::vector<TRect> open(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(n));
        for (std::size_t i = n > 10 ? n - 10 : 0; i + 1 < n; ++i)
            ASSERT_TRUE(kestrova::test::titleBarHalfInSight(open, i, titleBar))
                << "with " << n << " charts open, chart " << i + 1 << "'s title bar shows "
                << kestrova::test::titleBarShownShare(
                       open[i], std::vector<TRect>(open.begin() + static_cast<std::ptrdiff_t>(i) + 1, open.end()),
                       titleBar)
                << "; the charts at" << framesAt(open);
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

// A grid of places over the screen: its corners, the middles of its edges
// and its centre.
INSTANTIATE_TEST_SUITE_P(Owners, UnderWindowManager,
                         ::testing::ValuesIn([] {
                             std::vector<OwnerAt> places;
                             for (const int down : {0, 2, 4})
                                 for (const int across : {0, 2, 4})
                                     places.push_back({across, down});
                             return places;
                         }()),
                         [](const auto& info) {
                             return "across" + std::to_string(info.param.across) + "down" +
                                    std::to_string(info.param.down);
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
