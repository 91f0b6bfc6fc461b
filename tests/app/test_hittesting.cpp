// Every input control of the main dialog and the chart window takes the click
// the window system delivers at its centre: frames and group boxes drawn
// around controls never catch it.

#include "platform/base/dialogregistry.h"
#include "platform/ui/dialog.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

bool takesInput(platform::ControlKind kind)
{
    using platform::ControlKind;
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::Slider:
        return true;
    default:
        return false;
    }
}

// Presses and releases the left button on the top-level window at a point,
// which Qt's window hands to the widget its hit testing finds there, as a
// user's click arrives; the widget found at the point.
QWidget* clickAt(QWidget& window, const QPoint& local)
{
    const QPoint global = window.mapToGlobal(local);
    QWidget* hit = QApplication::widgetAt(global);
    QWindow* handle = window.windowHandle();
    if (!hit || !handle)
        return nullptr;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    }
    return hit;
}

class HitTesting : public ::testing::TestWithParam<int> {
protected:
    kestrova::test::UiHarness harness;
};

TEST_P(HitTesting, EachControlReactsToAClickAtItsCentre)
{
    const platform::DialogResource* layout = platform::findDialogResource(GetParam());
    ASSERT_NE(layout, nullptr);
    auto* dialog = new TDialog(nullptr, GetParam());
    ASSERT_TRUE(dialog->Create());
    QWidget& window = *dialog->GetHandle();
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    // A plain dialog ends on OK and Cancel (the chart's Print carries Cancel's
    // id), so those are clicked last, when every other control has been tried.
    std::vector<platform::ControlResource> controls = layout->controls;
    std::stable_partition(controls.begin(), controls.end(), [](const platform::ControlResource& c) {
        return c.id != IDOK && c.id != IDCANCEL;
    });
    int tried = 0;
    for (const platform::ControlResource& control : controls) {
        QWidget* widget = kestrova::test::controlWidget(*dialog, control.id);
        if (!takesInput(control.kind) || !widget || !widget->isVisible() || !widget->isEnabled())
            continue;
        ++tried;
        int clicks = 0;
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button)
            QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
        QWidget* hit = clickAt(window, widget->geometry().center());
        ASSERT_NE(hit, nullptr) << control.id;
        EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit))
            << "control " << control.id << " is covered by " << hit->metaObject()->className();
        // The click reached the control: it took the focus, and a button fired.
        QWidget* focus = window.focusWidget();
        if (widget->focusPolicy() & Qt::ClickFocus) {
            EXPECT_TRUE(focus == widget || widget->isAncestorOf(focus)) << control.id;
        }
        if (button) {
            EXPECT_EQ(clicks, 1) << control.id;
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        }
    }
    EXPECT_GT(tried, 10);
    dialog->Destroy();
    delete dialog;
}

INSTANTIATE_TEST_SUITE_P(MainAndChartDialogs, HitTesting, ::testing::Values(2000, 8));

} // namespace
