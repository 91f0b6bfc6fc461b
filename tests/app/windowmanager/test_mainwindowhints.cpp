// Under a real window manager (openbox on a private X display,
// tests/support/underwindowmanager.sh): the main window, which keeps its
// size, tells the window manager it cannot grow, asks for no maximize, and
// the window manager offers no way to maximize or resize it (openbox names
// what a window allows in _NET_WM_ALLOWED_ACTIONS). Its minimize stays.

#include "tests/app/appfixture.h"

#include "tests/support/boundedwait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Far beyond the moment the window manager takes to manage a window.
constexpr auto windowManagerBound = 10s;

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atomNamed(const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::string nameOf(xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atom), nullptr);
    std::string name = reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : "";
    std::free(reply);
    return name;
}

// The 32-bit values of a property of window (none where it has no such property).
std::vector<std::uint32_t> property(WId window, const std::string& name)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, static_cast<xcb_window_t>(window), atomNamed(name), XCB_GET_PROPERTY_TYPE_ANY,
                         0, 1024),
        nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::vector<std::string> allowedActions(WId window)
{
    std::vector<std::string> names;
    for (const std::uint32_t atom : property(window, "_NET_WM_ALLOWED_ACTIONS"))
        names.push_back(nameOf(atom));
    return names;
}

bool allows(const std::vector<std::string>& actions, const std::string& action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The fields of the hints, as the ICCCM and Motif lay them out.
constexpr std::uint32_t programMinimumSize = 1u << 4, programMaximumSize = 1u << 5;
constexpr std::size_t hintFlags = 0, minimumWidth = 5, minimumHeight = 6, maximumWidth = 7, maximumHeight = 8;
constexpr std::size_t motifFunctions = 1, motifDecorations = 2;
constexpr std::uint32_t motifFunctionMinimize = 1u << 3, motifFunctionMaximize = 1u << 4;
constexpr std::uint32_t motifDecorationMaximize = 1u << 6;

class MainWindowHints : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
    }
};

TEST_F(MainWindowHints, TheWindowManagerOffersNoMaximizeOrResizeForTheMainWindow)
{
    ASSERT_TRUE(kestrova::test::showActive(*frame));
    const QWidget& window = *frame->GetHandle();
    const WId id = window.winId();
    // The window manager names what the window allows once it manages it.
    std::vector<std::string> actions;
    ASSERT_TRUE(kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            actions = allowedActions(id);
            return allows(actions, "_NET_WM_ACTION_CLOSE");
        },
        windowManagerBound))
        << "the window manager never managed the main window";

    const std::vector<std::uint32_t> sizeHints = property(id, "WM_NORMAL_HINTS");
    ASSERT_GT(sizeHints.size(), maximumHeight);
    EXPECT_EQ(sizeHints[hintFlags] & (programMinimumSize | programMaximumSize), programMinimumSize | programMaximumSize);
    const qreal scale = window.devicePixelRatioF();
    EXPECT_EQ(sizeHints[minimumWidth], sizeHints[maximumWidth]);
    EXPECT_EQ(sizeHints[minimumHeight], sizeHints[maximumHeight]);
    EXPECT_EQ(sizeHints[maximumWidth], static_cast<std::uint32_t>(qRound(window.width() * scale)));
    EXPECT_EQ(sizeHints[maximumHeight], static_cast<std::uint32_t>(qRound(window.height() * scale)));

    const std::vector<std::uint32_t> motif = property(id, "_MOTIF_WM_HINTS");
    ASSERT_GT(motif.size(), motifDecorations);
    EXPECT_EQ(motif[motifFunctions] & motifFunctionMaximize, 0u);
    EXPECT_EQ(motif[motifDecorations] & motifDecorationMaximize, 0u);
    EXPECT_NE(motif[motifFunctions] & motifFunctionMinimize, 0u);

    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(allows(actions, action)) << action;
    EXPECT_TRUE(allows(actions, "_NET_WM_ACTION_MINIMIZE"));
}

} // namespace
