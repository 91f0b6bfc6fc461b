// A screen reader's actions on the main window while Plot runs its bar loop
// (at one of its pumps): each is dropped and the control reads as not
// enabled; once the plot is done the same action works.

#include "tests/app/appfixture.h"

#include "tests/support/uidriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

// Ends a test with no screen reader listening, as the tests run.
struct ReaderListening {
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
};

struct ReaderAction {
    const char* name;
    int control;
    std::function<void(QAccessibleInterface&)> act;
    std::function<QString(QWidget&)> seen;
};

void doAction(QAccessibleInterface& control, const QString& name)
{
    ASSERT_NE(control.actionInterface(), nullptr);
    control.actionInterface()->doAction(name);
}

QString checkedOf(QWidget& w) { return static_cast<QAbstractButton&>(w).isChecked() ? "checked" : "unchecked"; }

const ReaderAction actions[] = {
    {"toggle Grid", mainctl::grid, [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::toggleAction()); },
     checkedOf},
    {"toggle Equivolume", mainctl::equivolume, [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::toggleAction()); },
     checkedOf},
    {"set Plot Length", mainctl::plotLength,
     [](QAccessibleInterface& c) {
         ASSERT_NE(c.editableTextInterface(), nullptr);
         c.editableTextInterface()->replaceText(0, c.textInterface()->characterCount(), QStringLiteral("7"));
     },
     [](QWidget& w) { return static_cast<QLineEdit&>(w).text(); }},
    {"open the indicator list", mainctl::indicator,
     [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::pressAction()); },
     [](QWidget& w) { return static_cast<QComboBox&>(w).view()->isVisible() ? "open" : "closed"; }},
    {"press Plot", mainctl::plot, [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::pressAction()); },
     [](QWidget& w) { return static_cast<QAbstractButton&>(w).isDown() ? "down" : "up"; }},
};

class PlotScreenReader : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
    }
    const ReaderListening reader;
};

TEST_F(PlotScreenReader, ActionsOnTheMainWindowDuringPlotAreDroppedAndWorkAfterIt)
{
    bool pumped = false;
    harness.atPump(3, [&] {
        pumped = true;
        for (const ReaderAction& action : actions) {
            SCOPED_TRACE(action.name);
            QWidget* widget = kestrova::test::controlWidget(*dialog, action.control);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            ASSERT_TRUE(iface && iface->isValid());
            EXPECT_TRUE(iface->state().disabled);
            const QString before = action.seen(*widget);
            action.act(*iface);
            EXPECT_EQ(action.seen(*widget), before);
        }
    });
    ASSERT_NE(plot(), nullptr);
    ASSERT_TRUE(pumped) << "the plot ran no pump";
    for (const ReaderAction& action : actions) {
        SCOPED_TRACE(action.name);
        QWidget* widget = kestrova::test::controlWidget(*dialog, action.control);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        EXPECT_FALSE(iface->state().disabled);
        if (action.control == mainctl::plot)
            continue; // a second plot needs no reader to be shown to work
        const QString before = action.seen(*widget);
        action.act(*iface);
        EXPECT_NE(action.seen(*widget), before);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->hidePopup();
    }
}

} // namespace
