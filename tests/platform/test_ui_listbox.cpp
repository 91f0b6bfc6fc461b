// A list box looks and answers as Qt's own list widget did, set up as list
// boxes were: the same pixels in every state, the same keys, the same
// scrolling, and the same for a screen reader. Mouse and typing act by position.

#include "platform/base/clock.h"
#include "platform/base/dialogregistry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/focusmark.h"
#include "platform/ui/listbox.h"
#include "platform/ui/listboxwidget.h"
#include "platform/ui/qttext.h"
#include "tests/support/focusevents.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>

using kestrova::test::controlWidget;
using platform::ControlKind;
using platform::ListBoxWidget;
namespace style = platform::style;

namespace {

constexpr int listDialogId = 9107;
constexpr int editId = 145, listId = 150;

const platform::DialogResourceRegistration listLayout({
    listDialogId,
    "Lists",
    240,
    100,
    {
        {editId, ControlKind::Edit, "", 5, 5, 30, 12, 0},
        {listId, ControlKind::ListBox, "", 5, 20, 80, 40, style::notify},
    },
});

// Qt's item view painted the focus mark through the list boxes' delegate.
class FocusMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        item.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, item, index);
        if (option.state & QStyle::State_HasFocus)
            platform::drawFocusMark(*painter, option.rect,
                                    option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                               : QPalette::Text));
    }
};

class ListDialog : public TDialog {
public:
    ListDialog() : TDialog(nullptr, listDialogId)
    {
        new TEdit(this, editId);
        list = new TListBox(this, listId);
        onNotify(listId, LBN_SELCHANGE, [this] {
            ++selChanges;
            selectedWhenNotified = list->GetSelIndex();
        });
        onNotify(listId, LBN_DBLCLK, [this] { ++doubleClicks; });
    }
    TListBox* list;
    int selChanges = 0;
    int selectedWhenNotified = -2;
    int doubleClicks = 0;
};

// A list box's window beside the list widget list boxes had, in the same
// window, font and size, holding the same items.
class ListBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        ours = qobject_cast<ListBoxWidget*>(controlWidget(dialog, listId));
        ASSERT_NE(ours, nullptr);
        qts = new QListWidget(dialog.GetHandle());
        delete qts->itemDelegate();
        qts->setItemDelegate(new FocusMarkDelegate(qts));
        qts->setSelectionMode(QAbstractItemView::SingleSelection);
        qts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        qts->setGeometry(ours->geometry().translated(ours->width() + 20, 0));
        QObject::connect(qts, &QListWidget::itemSelectionChanged, qts, [this] { ++qtSelChanges; });
        qts->show();
        window()->show();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        edit()->setFocus();
    }

    QWidget* window() { return dialog.GetHandle(); }
    QWidget* edit() { return controlWidget(dialog, editId); }

    void addItems(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts) {
            dialog.list->AddString(text);
            qts->addItem(platform::toQt(text));
        }
    }
    void selectRow(int row)
    {
        dialog.list->SetSelIndex(row);
        qts->setCurrentRow(row);
    }

    // The same pixels, each list unfocused or in turn with the focus; where
    // not, both images go to the test's temporary folder for a look.
    void expectSameLook(const std::string& state, bool focused = false)
    {
        const auto look = [focused](QWidget* list) {
            if (focused)
                list->setFocus();
            QApplication::processEvents();
            return list->grab().toImage();
        };
        const QImage ourImage = look(ours);
        const QImage qtImage = look(qts);
        edit()->setFocus();
        if (ourImage == qtImage)
            return;
        const std::filesystem::path folder = ::testing::TempDir();
        std::string name = state;
        std::replace(name.begin(), name.end(), ' ', '_');
        const std::string ourPath = (folder / ("ours_" + name + ".png")).string();
        const std::string qtPath = (folder / ("qts_" + name + ".png")).string();
        ourImage.save(QString::fromStdString(ourPath));
        qtImage.save(QString::fromStdString(qtPath));
        QRect differing;
        int count = 0;
        for (int y = 0; y < std::min(ourImage.height(), qtImage.height()); ++y)
            for (int x = 0; x < std::min(ourImage.width(), qtImage.width()); ++x)
                if (ourImage.pixel(x, y) != qtImage.pixel(x, y)) {
                    differing |= QRect(x, y, 1, 1);
                    ++count;
                }
        ADD_FAILURE() << state << ": the list box differs from Qt's list in " << count << " pixels within ("
                      << differing.x() << ", " << differing.y() << ", " << differing.width() << " x "
                      << differing.height() << ") (" << ourPath << ", " << qtPath << ")";
    }

    ListDialog dialog;
    ListBoxWidget* ours = nullptr;
    QListWidget* qts = nullptr;
    int qtSelChanges = 0;
};

const std::vector<std::string> fewItems = {"ATR Bands", "Bollinger Bands", "IRMA Bands"};
std::vector<std::string> manyItems()
{
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i)
        items.push_back("Item " + std::to_string(i) + (i % 3 ? " Caf\xc3\xa9" : ", blank and comma"));
    return items;
}

TEST_F(ListBoxes, LookAsQtsListInEveryState)
{
    expectSameLook("empty");
    // Every row is one line of the list's font tall. Qt's list would give a
    // row whose text needs a taller fallback face (Chinese, say) that face's
    // height; names in the fonts' own scripts, raw bytes among them, match.
    addItems({"ATR Bands", "Caf\xe9 \xd0\x96\xce\xa9", "", "an item far wider than the list that holds it, ending in an ellipsis"});
    expectSameLook("none selected");
    selectRow(1);
    expectSameLook("one selected");
    selectRow(3);
    expectSameLook("the wide one selected");
    window()->setEnabled(false);
    expectSameLook("disabled");
    window()->setEnabled(true);

    dialog.list->ClearList(); // a list that has had no current row
    qts->clear();
    addItems(fewItems);
    expectSameLook("focused, none selected", true); // the first row current
    selectRow(1);
    expectSameLook("one selected, focused", true);
    expectSameLook("one selected, unfocused");

    dialog.list->ClearList();
    qts->clear();
    addItems(manyItems());
    expectSameLook("overflowing");
    selectRow(15);
    expectSameLook("scrolled to a row selected far down");
    selectRow(2);
    expectSameLook("scrolled back up");
}

// The keys a user moves with, from a list that has just taken the focus by
// the keyboard: the selection moves as in Qt's list, notifies each change
// once, and shows the row it reaches.
TEST_F(ListBoxes, KeysMoveTheSelectionAsInQtsList)
{
    struct Case {
        std::vector<Qt::Key> keys;
    };
    const Case cases[] = {
        {{Qt::Key_Down}},
        {{Qt::Key_Up}},
        {{Qt::Key_Space}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}},
        {{Qt::Key_End}},
        {{Qt::Key_End, Qt::Key_Down, Qt::Key_Home}},
        {{Qt::Key_PageDown}},
        {{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}},
        {{Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp}},
        {{Qt::Key_Left, Qt::Key_Right}},
    };
    addItems(manyItems());
    for (const Case& c : cases) {
        std::string keys;
        for (Qt::Key key : c.keys)
            keys += std::to_string(key) + " ";
        dialog.list->SetSelIndex(-1);
        qts->setCurrentRow(-1);
        dialog.selChanges = qtSelChanges = 0;
        for (QWidget* list : {static_cast<QWidget*>(ours), static_cast<QWidget*>(qts)}) {
            edit()->setFocus();
            list->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(list->hasFocus()) << list->metaObject()->className();
            for (Qt::Key key : c.keys)
                QTest::keyClick(list, key);
        }
        EXPECT_EQ(dialog.list->GetSelIndex(), qts->currentRow() < 0 || qts->selectedItems().isEmpty() ? -1 : qts->currentRow())
            << keys;
        EXPECT_EQ(ours->current(), qts->currentRow()) << keys;
        EXPECT_EQ(ours->topRow(), qts->verticalScrollBar()->value()) << keys;
        EXPECT_EQ(dialog.selChanges, qtSelChanges) << keys;
    }
}

TEST_F(ListBoxes, TabReachesTheList)
{
    addItems(fewItems);
    QTest::keyClick(edit(), Qt::Key_Tab);
    EXPECT_TRUE(ours->hasFocus());
}

void press(QWidget* list, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent event(type, at, list->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &event);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list, &release);
}

TEST_F(ListBoxes, APressSelectsTheItemUnderItOnceAndADoubleClickNotifies)
{
    addItems(fewItems);
    const QRect first = ours->rowRect(0);
    const QPoint onSecond = first.center() + QPoint(0, first.height());
    press(ours, onSecond);
    EXPECT_EQ(dialog.list->GetSelIndex(), 1);
    EXPECT_EQ(dialog.selChanges, 1);
    EXPECT_EQ(dialog.selectedWhenNotified, 1); // the handler reads the new selection
    press(ours, onSecond); // already selected
    EXPECT_EQ(dialog.selChanges, 1);
    press(ours, QPoint(onSecond.x(), ours->height() - 3)); // below the last item
    EXPECT_EQ(dialog.list->GetSelIndex(), 1);
    EXPECT_EQ(dialog.selChanges, 1);

    press(ours, onSecond - QPoint(0, first.height()));
    press(ours, onSecond - QPoint(0, first.height()), QEvent::MouseButtonDblClick);
    EXPECT_EQ(dialog.list->GetSelIndex(), 0);
    EXPECT_EQ(dialog.selChanges, 2);
    EXPECT_EQ(dialog.doubleClicks, 1);
}

TEST_F(ListBoxes, TheWheelAndTheScrollBarScrollWithoutSelecting)
{
    addItems(fewItems);
    EXPECT_EQ(ours->scrollBar(), nullptr); // none made while the items fit
    dialog.list->ClearList();
    addItems(manyItems());
    ASSERT_NE(ours->scrollBar(), nullptr);
    ASSERT_TRUE(ours->scrollBar()->isVisible());
    const QPoint middle = ours->viewRect().center();
    QWheelEvent wheel(middle, ours->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(ours, &wheel);
    EXPECT_EQ(ours->topRow(), QApplication::wheelScrollLines());

    QScrollBar* bar = ours->scrollBar();
    const QPoint nearBottom(bar->width() / 2, bar->height() - bar->width() - 2); // the page beneath the thumb
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, nearBottom);
    EXPECT_EQ(ours->topRow(), QApplication::wheelScrollLines() + ours->rowsInView());
    EXPECT_EQ(dialog.list->GetSelIndex(), -1);
    EXPECT_EQ(dialog.selChanges, 0);

    // A press now lands on the row scrolled there.
    press(ours, ours->rowRect(ours->topRow()).center());
    EXPECT_EQ(dialog.list->GetSelIndex(), ours->topRow());

    // Emptied, the list hides its bar.
    dialog.list->ClearList();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(ours->viewRect(), ours->contentsRect());
}

TEST_F(ListBoxes, TheProgramsSelectionComesIntoView)
{
    addItems(manyItems());
    const int shown = ours->rowsInView();
    ASSERT_LT(shown, 20);
    struct Case {
        int selected;
        int top;
    };
    for (const Case& c : {Case{19, 20 - shown}, Case{10, 10}, Case{3, 3}, Case{3 + shown, 4}, Case{0, 0}}) {
        dialog.list->SetSelIndex(c.selected);
        EXPECT_EQ(ours->topRow(), c.top) << c.selected;
    }
    EXPECT_EQ(dialog.selChanges, 0);
}

// Each key selects the next item that begins with the keys typed in a quick
// run; a pause starts a new run.
TEST_F(ListBoxes, TypingSelectsTheNextItemBeginningWithIt)
{
    addItems({"Apple", "banana", "Bollinger", "Berry", "cherry"});
    ours->setFocus();
    struct Case {
        const char* typed;
        int selected;
    };
    const Case cases[] = {{"b", 1}, {"b", 2}, {"b", 3}, {"b", 1}, {"bo", 2}, {"BE", 3}, {"x", 3}, {"c", 4}, {"a", 0}};
    int expectedNotes = 0;
    int before = -1;
    for (const Case& c : cases) {
        platform::advanceClock(std::chrono::seconds(1)); // a new run
        QTest::keyClicks(ours, c.typed);
        EXPECT_EQ(dialog.list->GetSelIndex(), c.selected) << c.typed;
        expectedNotes += c.selected != before;
        before = c.selected;
    }
    EXPECT_EQ(dialog.selChanges, expectedNotes);
    platform::releaseClock();
}

// Ends a test with no screen reader listening, as the tests run.
struct ReaderListening {
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
};

TEST_F(ListBoxes, AScreenReaderReadsTheListAsQtsListAndSelectsInIt)
{
    addItems(fewItems);
    selectRow(1);
    ours->setFocus();
    const ReaderListening reader;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ours);
    QAccessibleInterface* qtList = QAccessible::queryAccessibleInterface(qts);
    ASSERT_TRUE(list && list->isValid());
    EXPECT_EQ(list->role(), qtList->role());
    ASSERT_EQ(list->childCount(), qtList->childCount());
    for (int row = 0; row < list->childCount(); ++row) {
        QAccessibleInterface* item = list->child(row);
        QAccessibleInterface* qtItem = qtList->child(row);
        ASSERT_TRUE(item && item->isValid()) << row;
        EXPECT_EQ(item->role(), qtItem->role()) << row;
        EXPECT_EQ(item->text(QAccessible::Name), qtItem->text(QAccessible::Name)) << row;
        EXPECT_EQ(item->parent(), list) << row;
        EXPECT_EQ(list->indexOfChild(item), row);
        const QAccessible::State state = item->state(), qtState = qtItem->state();
        EXPECT_EQ(state.selected, qtState.selected) << row;
        EXPECT_EQ(state.focused, qtState.focused) << row;
        EXPECT_EQ(state.selectable, qtState.selectable) << row;
        EXPECT_EQ(state.invisible, qtState.invisible) << row;
        // On the screen, where Qt's items give their place in the window.
        const QRect rect = item->rect();
        EXPECT_EQ(rect.size(), qtItem->rect().size()) << row;
        EXPECT_TRUE(list->rect().contains(rect)) << row;
        EXPECT_EQ(list->childAt(rect.center().x(), rect.center().y()), item) << row;
    }

    EXPECT_EQ(list->focusChild(), list->child(1));

    // The reader selects through the list, then through an item.
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->selectRow(2));
    EXPECT_EQ(dialog.list->GetSelIndex(), 2);
    EXPECT_EQ(dialog.selChanges, 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{2});
    EXPECT_TRUE(list->child(2)->state().selected);
    QAccessibleActionInterface* action = list->child(0)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(dialog.list->GetSelIndex(), 0);
    EXPECT_EQ(dialog.selChanges, 2);

    // Items the program takes away leave the reader's view.
    dialog.list->DeleteString(0);
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("Bollinger Bands"));
}

// Disabled while it has the keyboard focus, a list keeps it, as a Win32 list
// does, and neither loses nor regains it (each a move to a screen reader):
// it refuses keys and presses, reads as disabled, and looks as a disabled
// list but for the focus mark on its current row.
TEST_F(ListBoxes, DisabledWithTheFocusItKeepsItAndRefusesInput)
{
    addItems(fewItems);
    selectRow(1);
    ours->setFocus(Qt::TabFocusReason);
    const ReaderListening reader;
    const kestrova::test::FocusEventCounter focusEvents(ours);
    dialog.list->EnableWindow(false);
    EXPECT_FALSE(dialog.list->IsWindowEnabled());
    EXPECT_TRUE(ours->hasFocus());
    QTest::keyClick(ours, Qt::Key_Down);
    press(ours, ours->rowRect(2).center());
    EXPECT_EQ(dialog.list->GetSelIndex(), 1);
    EXPECT_EQ(dialog.selChanges, 0);
    EXPECT_FALSE(kestrova::test::pickItem(dialog, listId, 0));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(ours)->state().disabled);

    qts->setEnabled(false);
    QApplication::processEvents();
    const QImage ourImage = ours->grab().toImage(), qtImage = qts->grab().toImage();
    ASSERT_EQ(ourImage.size(), qtImage.size());
    const QRect focusRow = ours->rowRect(1);
    int differing = 0, differingInFocusRow = 0;
    for (int y = 0; y < ourImage.height(); ++y)
        for (int x = 0; x < ourImage.width(); ++x)
            if (ourImage.pixel(x, y) != qtImage.pixel(x, y))
                ++(focusRow.contains(x, y) ? differingInFocusRow : differing);
    EXPECT_EQ(differing, 0) << "outside the focused row";
    EXPECT_GT(differingInFocusRow, 0) << "the focus mark";

    dialog.list->EnableWindow(true);
    EXPECT_TRUE(dialog.list->IsWindowEnabled());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(ours)->state().disabled);
    QTest::keyClick(ours, Qt::Key_Down);
    EXPECT_EQ(dialog.list->GetSelIndex(), 2);
    EXPECT_EQ(dialog.selChanges, 1);
    EXPECT_EQ(focusEvents.count(), 0);
}

// Without the focus, a disabled list is Qt's disabled list, which Tab passes
// by; a list that refused input while it had the focus takes Tab again
// once enabled.
TEST_F(ListBoxes, TabPassesADisabledListBy)
{
    addItems(fewItems);
    ours->setFocus(Qt::TabFocusReason);
    dialog.list->EnableWindow(false);
    edit()->setFocus();
    QTest::keyClick(edit(), Qt::Key_Tab);
    EXPECT_FALSE(ours->hasFocus());
    dialog.list->EnableWindow(true);
    edit()->setFocus();
    dialog.list->EnableWindow(false);
    EXPECT_FALSE(ours->isEnabled());
    QTest::keyClick(edit(), Qt::Key_Tab);
    EXPECT_FALSE(ours->hasFocus());
    dialog.list->EnableWindow(true);
    edit()->setFocus();
    QTest::keyClick(edit(), Qt::Key_Tab);
    EXPECT_TRUE(ours->hasFocus());
}

// A disabled window refuses the user's input as a Win32 window does, with
// the focus left where it was and its controls' look unchanged.
TEST_F(ListBoxes, ADisabledWindowKeepsTheFocusAndRefusesInput)
{
    addItems(fewItems);
    selectRow(0);
    ours->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage before = window()->grab().toImage();
    const kestrova::test::FocusEventCounter focusEvents(ours);
    dialog.EnableWindow(false);
    EXPECT_FALSE(dialog.IsWindowEnabled());
    EXPECT_TRUE(dialog.list->IsWindowEnabled()); // its own state, as on Win32
    EXPECT_TRUE(ours->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(window()->grab().toImage(), before);
    QTest::keyClick(ours, Qt::Key_Down);
    press(edit(), QPoint(5, 5));
    EXPECT_EQ(dialog.list->GetSelIndex(), 0);
    EXPECT_TRUE(ours->hasFocus()); // the press gave the edit nothing
    EXPECT_FALSE(kestrova::test::typeText(dialog, editId, "x"));
    // A window it owns (a message box, say) still takes input.
    QLineEdit owned(window());
    owned.setWindowFlag(Qt::Window);
    owned.show();
    QTest::keyClicks(&owned, "ok");
    EXPECT_EQ(owned.text(), QStringLiteral("ok"));

    dialog.EnableWindow(true);
    QTest::keyClick(ours, Qt::Key_Down);
    EXPECT_EQ(dialog.list->GetSelIndex(), 1);
    EXPECT_EQ(focusEvents.count(), 0);
}

} // namespace
