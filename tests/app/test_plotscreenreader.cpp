// A screen reader's actions on the main window while Plot runs its bar loop
// (at one of its pumps): each is dropped and the control, or the part of it
// acted on (a list's item, a menu's item), reads as not enabled; once the
// plot is done the same action works.

#include "tests/app/appfixture.h"

#include "tests/support/accessibletree.h"
#include "tests/support/uidriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QItemSelectionModel>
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
    // The part of the control that is acted on, where it is not the control
    // itself (an item of its list, an item of the window's menus).
    std::function<QAccessibleInterface*(QAccessibleInterface& control)> part = nullptr;
};

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    ADD_FAILURE() << "nothing named " << name.toStdString();
    return nullptr;
}

// The item a reader reaches through the menus of the control's window, by the
// names of the menus that lead to it.
QAccessibleInterface* menuItem(QAccessibleInterface& control, const QStringList& path)
{
    QAccessibleInterface* window = &control;
    const auto isWindow = [](QAccessibleInterface& iface) {
        auto* widget = qobject_cast<QWidget*>(iface.object());
        return widget && widget->isWindow();
    };
    while (window && !isWindow(*window))
        window = window->parent();
    QAccessibleInterface* at = nullptr;
    for (int i = 0; window && i < window->childCount() && !at; ++i)
        if (QAccessibleInterface* child = window->child(i); child && child->role() == QAccessible::MenuBar)
            at = child;
    for (const QString& name : path) {
        if (at && at->role() == QAccessible::MenuItem)
            at = at->child(0); // the menu the item opens
        at = childNamed(at, name);
    }
    return at;
}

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
    {"select an item of the indicator list", mainctl::indicator,
     [](QAccessibleInterface& item) { doAction(item, QAccessibleActionInterface::toggleAction()); },
     [](QWidget& w) {
         const QModelIndexList picked = static_cast<QComboBox&>(w).view()->selectionModel()->selectedIndexes();
         return picked.isEmpty() ? QString() : picked.front().data().toString();
     },
     [](QAccessibleInterface& c) { return c.child(0) ? c.child(0)->child(1) : nullptr; }},
    {"choose an indicator from the menu", mainctl::indicator,
     [](QAccessibleInterface& item) { doAction(item, QAccessibleActionInterface::pressAction()); },
     [](QWidget& w) { return QString::number(static_cast<QComboBox&>(w).count()); },
     [](QAccessibleInterface& c) { return menuItem(c, {"Indicators", "Indicators A-M", "Momentum"}); }},
};

QAccessibleInterface* readerPart(const ReaderAction& action, QWidget* widget)
{
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    return action.part && control ? action.part(*control) : control;
}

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
            QAccessibleInterface* iface = readerPart(action, widget);
            ASSERT_TRUE(iface && iface->isValid());
            EXPECT_TRUE(iface->state().disabled);
            if (iface->actionInterface()) {
                EXPECT_EQ(iface->actionInterface()->actionNames(), QStringList());
            }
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
        QAccessibleInterface* iface = readerPart(action, widget);
        ASSERT_TRUE(iface && iface->isValid());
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

// Every part a reader can reach in the main window, its menus included.
TEST_F(PlotScreenReader, EveryPartOfTheMainWindowTakesNothingDuringPlot)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(frame->GetHandle());
    EXPECT_FALSE(kestrova::test::reachFrom(window).takingInput.empty());
    bool pumped = false;
    harness.atPump(3, [&] {
        pumped = true;
        const kestrova::test::ReaderReach reach = kestrova::test::reachFrom(window);
        EXPECT_EQ(reach.takingInput, std::vector<std::string>());
        for (QAccessible::Role part : {QAccessible::ListItem, QAccessible::MenuItem})
            EXPECT_EQ(reach.partRoles.count(part), 1u) << "no part of role " << part << " reached";
    });
    ASSERT_NE(plot(), nullptr);
    EXPECT_TRUE(pumped);
}

} // namespace
