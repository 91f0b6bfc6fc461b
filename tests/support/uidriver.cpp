/*
 * Drives windows in tests as a user would. Each helper finds a control by id, first among layout
 * controls and then among child windows. It then sends Qt events straight to the widget, or calls
 * the widget's own API where Qt offers no event path. Events go through sendEvent, which delivers
 * them at once without the event queue, so their effects are visible when the helper returns.
 * Helpers that act on a control return false, and do nothing, when the control is missing, the
 * wrong kind, or unusable, so a test can assert that a user could not have done it.
 */
#include "tests/support/uidriver.h"

#include "platform/base/menuresource.h"
#include "platform/base/wintypes.h"
#include "platform/ui/inputhold.h"
#include "platform/ui/listboxwidget.h"
#include "platform/ui/menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <chrono>

namespace kestrova::test {
namespace {

bool usable(QWidget* widget)
{
    // Visibility is checked relative to the control's window, so a window that is not shown can
    // still be driven, while a control hidden inside it cannot.
    return widget && widget->isEnabled() && !platform::inputRefusedAt(widget) && widget->isVisibleTo(widget->window()) &&
           !widget->isHidden();
}

void sendKey(QWidget* target, QEvent::Type type, int qtKey, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, qtKey, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// The path of popups to the action of commandId, outermost first.
QAction* findItem(QWidget* menu, int commandId, std::vector<QMenu*>& path)
{
    // The search is depth first. A popup is pushed before its items are searched and popped when
    // it holds no match, so on success path holds exactly the chain of popups that leads to the
    // action.
    for (QAction* action : menu->actions()) {
        if (QMenu* popup = action->menu()) {
            path.push_back(popup);
            if (QAction* found = findItem(popup, commandId, path))
                return found;
            path.pop_back();
        } else if (!action->isSeparator() && platform::commandOf(*action) == commandId) {
            return action;
        }
    }
    return nullptr;
}

int qtKeyOf(int virtualKey)
{
    switch (virtualKey) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_SPACE: return Qt::Key_Space;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    default:
        // The code relies on VK_F1 to VK_F12 being consecutive: VK_F5 gives Qt::Key_F1 + 4, which
        // is Qt::Key_F5.
        if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
            return Qt::Key_F1 + (virtualKey - VK_F1);
        // For an upper-case letter or a digit the code is its ASCII value, which Qt uses for
        // Qt::Key_A and Qt::Key_0 too.
        return virtualKey; // letters and digits share their codes
    }
}

QLineEdit* editOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    // A combo box that cannot be edited has no line edit, so the result is null and callers return
    // false.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return nullptr;
}

// The widget that receives the keys typed into edit: an editable combo box
// takes the keyboard focus for its edit field and hands the keys on itself.
QWidget* keyReceiver(QLineEdit* edit)
{
    // The focus-proxy chain is followed to its end, however many links it has.
    QWidget* receiver = edit;
    while (receiver->focusProxy())
        receiver = receiver->focusProxy();
    return receiver;
}

} // namespace

QWidget* controlWidget(TWindow& window, int id)
{
    if (QWidget* widget = window.layoutControl(id))
        return widget;
    TWindow* child = window.ChildWithId(id);
    return child ? child->GetHandle() : nullptr;
}

bool click(TWindow& window, int id)
{
    QWidget* widget = controlWidget(window, id);
    if (!usable(widget))
        return false;
    // A button is clicked through its own API, which emits its signals. Any other widget only gets
    // a left-button press at its centre, with no release.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->click();
        return true;
    }
    QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    return true;
}

bool clickAt(TWindow& window, int id, const TPoint& point)
{
    QWidget* widget = controlWidget(window, id);
    // point is in the widget's own coordinates and must fall inside its rectangle.
    if (!usable(widget) || !widget->rect().contains(point.x, point.y))
        return false;
    const QPointF at(point.x, point.y);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    return true;
}

bool typeText(TWindow& window, int id, const std::string& text)
{
    QLineEdit* edit = editOf(controlWidget(window, id));
    if (!usable(edit))
        return false;
    for (QChar c : QString::fromStdString(text)) {
        // Only ASCII letters and digits get a key code, taken in upper case. Any other character
        // goes as text with key 0: "a-1" sends key 'A' with text "a", key 0 with "-", and key '1'
        // with "1".
        char a = c.toUpper().toLatin1();
        int key = (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9') ? a : 0;
        sendKey(keyReceiver(edit), QEvent::KeyPress, key, QString(c));
        sendKey(keyReceiver(edit), QEvent::KeyRelease, key, QString(c));
    }
    return true;
}

bool retype(TWindow& window, int id, const std::string& text)
{
    QLineEdit* edit = editOf(controlWidget(window, id));
    if (!edit)
        return false;
    // Selecting everything first makes the typed text replace the old contents. For empty text,
    // Delete removes the selection.
    edit->selectAll();
    if (text.empty()) {
        sendKey(keyReceiver(edit), QEvent::KeyPress, Qt::Key_Delete, {});
        sendKey(keyReceiver(edit), QEvent::KeyRelease, Qt::Key_Delete, {});
        return true;
    }
    return typeText(window, id, text);
}

bool pasteText(TWindow& window, int id, const std::string& text)
{
    QLineEdit* edit = editOf(controlWidget(window, id));
    if (!usable(edit))
        return false;
    QApplication::clipboard()->setText(QString::fromStdString(text));
    // Pasting goes through the clipboard and Ctrl+V, as the user does it, rather than through a
    // direct insert.
    QTest::keyClick(keyReceiver(edit), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents(); // what the box keeps of it may go in just after
    return true;
}

double secondsToPaste(QWidget& edit)
{
    edit.setFocus();
    // The time covers the key click and the events it queued, so it measures the whole handling of
    // one paste.
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool dropText(TWindow& window, int id, const std::string& text)
{
    QLineEdit* edit = editOf(controlWidget(window, id));
    if (!usable(edit))
        return false;
    // The data lives on the stack until the last event has been sent, because every event refers
    // to it.
    QMimeData data;
    data.setText(QString::fromStdString(text));
    // As a drag ends over the edit: it enters, moves, and is let go.
    const QPoint at(1, edit->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    QCoreApplication::processEvents();
    return true;
}

bool pickItem(TWindow& window, int id, int index)
{
    QWidget* widget = controlWidget(window, id);
    if (!usable(widget))
        return false;
    if (auto* list = qobject_cast<platform::ListBoxWidget*>(widget)) {
        if (index < 0 || index >= list->count())
            return false;
        // A press and release on the item, as the user's click, once the
        // list shows it.
        list->bringIntoView(index);
        // The click goes at the centre of the row once it has been scrolled into view. The check
        // below makes sure the row that lies under that point is really the one asked for.
        const QPointF at = list->rowRect(index).center();
        if (list->rowAt(at.toPoint()) != index)
            return false;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list, &event);
        }
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (index < 0 || index >= combo->count())
            return false;
        combo->setCurrentIndex(index);
        // setCurrentIndex emits no activated signal, since Qt keeps that signal for the user's
        // choices, so it is emitted here to reach handlers connected to activated.
        emit combo->activated(index);
        return true;
    }
    return false;
}

bool moveSlider(TWindow& window, int id, int position)
{
    auto* slider = qobject_cast<QSlider*>(controlWidget(window, id));
    if (!usable(slider))
        return false;
    // Holding the thumb down while it moves, then letting it go, makes the slider report the
    // change as a drag would.
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false); // releasing the thumb
    return true;
}

void pressKey(TWindow& window, int virtualKey, unsigned modifiers)
{
    QWidget* target = window.GetHandle();
    if (!target)
        return;
    // The key goes to the widget that has the focus in the window, or to the window itself when
    // none does.
    if (QWidget* focus = target->focusWidget())
        target = focus;
    Qt::KeyboardModifiers qtModifiers;
    if (modifiers & platform::FSHIFT)
        qtModifiers |= Qt::ShiftModifier;
    if (modifiers & platform::FCONTROL)
        qtModifiers |= Qt::ControlModifier;
    if (modifiers & platform::FALT)
        qtModifiers |= Qt::AltModifier;
    // As from the keyboard: the window's shortcuts (menu mnemonics among them)
    // are offered the key first, then the focused widget gets it.
    QTest::keyClick(target, static_cast<Qt::Key>(qtKeyOf(virtualKey)), qtModifiers);
}

bool chooseMenuItem(TWindow& frame, int commandId)
{
    QWidget* window = frame.GetHandle();
    auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    std::vector<QMenu*> path;
    QAction* item = bar ? findItem(bar, commandId, path) : nullptr;
    if (!item)
        return false;
    // Each popup gets aboutToShow, outermost first, as when the menus open. Handlers that enable
    // or disable items run before the enabled check below.
    for (QMenu* popup : path)
        emit popup->aboutToShow();
    if (!item->isEnabled())
        return false;
    item->trigger();
    return true;
}

void closeBox(TWindow& window)
{
    if (QWidget* widget = window.GetHandle()) {
        // The window's close handler may still refuse the close by ignoring the event.
        QCloseEvent event;
        QApplication::sendEvent(widget, &event);
    }
}

void mouse(TWindow& window, MouseEvent event, const TPoint& point, UINT modKeys)
{
    QWidget* widget = window.GetHandle();
    if (!widget)
        return;
    Qt::MouseButtons buttons;
    if (modKeys & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (modKeys & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (modKeys & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    Qt::KeyboardModifiers modifiers;
    if (modKeys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (modKeys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    // A plain move keeps NoButton. The held buttons come from modKeys, with the event's own button
    // added to them.
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (event) {
    case MouseEvent::LButtonDown: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case MouseEvent::LButtonUp: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case MouseEvent::LButtonDblClk: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case MouseEvent::RButtonDown: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case MouseEvent::RButtonUp: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case MouseEvent::MButtonDown: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
    case MouseEvent::MButtonUp: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
    case MouseEvent::MouseMove: break;
    }
    QPointF at(point.x, point.y);
    QMouseEvent e(type, at, widget->mapToGlobal(at), button, buttons | button, modifiers);
    QApplication::sendEvent(widget, &e);
}

bool showPage(TWindow& sheet, int index)
{
    QWidget* widget = sheet.GetHandle();
    // The page is chosen on the first tab widget found among the window's descendants.
    auto* tabs = widget ? widget->findChild<QTabWidget*>() : nullptr;
    if (!tabs || index < 0 || index >= tabs->count())
        return false;
    tabs->setCurrentIndex(index);
    return true;
}

bool fireTimer(TWindow& window, UINT timerId)
{
    // Only an armed timer fires. Its handler runs at once, with no wait for the interval.
    if (!window.timerArmed(timerId))
        return false;
    window.dispatchTimer(timerId);
    return true;
}

bool showActive(TWindow& window)
{
    QWidget* widget = window.GetHandle();
    if (!widget)
        return false;
    widget->show();
    widget->activateWindow();
    // The result is whether the window actually became active within QTest's default timeout.
    return QTest::qWaitForWindowActive(widget);
}

} // namespace kestrova::test
