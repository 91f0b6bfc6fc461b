/*
 * Builds Qt menus from a menu resource and answers TMenu's Win32-style queries over them. Each
 * command item is a QAction carrying its id in its data, which commandOf reads back; a popup is a
 * QMenu whose menu action holds no id, and a separator is an action marked as one. TMenu finds an
 * item by position among the top-level actions or by id anywhere in the tree, then reads or
 * changes it, blocking signals where a change could fire one.
 */
#include "platform/ui/menu.h"

#include "platform/ui/widgettext.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

namespace {

QList<QAction*> actionsOf(QWidget* menu) { return menu ? menu->actions() : QList<QAction*>(); }

// By command: the whole tree, depth first.
QAction* findCommand(QWidget* menu, int id)
{
    // The first match in tree order wins, so with a duplicated id the item met earlier is
    // returned. Separators are skipped so that a search for id 0 never finds one.
    for (QAction* action : actionsOf(menu)) {
        if (action->menu()) {
            if (QAction* found = findCommand(action->menu(), id))
                return found;
        } else if (!action->isSeparator() && platform::commandOf(*action) == id) {
            return action;
        }
    }
    return nullptr;
}

UINT stateOf(const QAction& action)
{
    // Flags combine: a checked, disabled item gives MF_CHECKED | MF_GRAYED, which is 0x0009.
    UINT state = 0;
    if (action.isChecked())
        state |= MF_CHECKED;
    if (!action.isEnabled())
        state |= MF_GRAYED;
    if (action.menu())
        state |= MF_POPUP;
    if (action.isSeparator())
        state |= MF_SEPARATOR;
    return state;
}

void addItems(QWidget& menu, const std::vector<platform::MenuItemResource>& items,
              const std::function<void(int)>& command, const std::function<void(QWidget&)>& aboutToShow)
{
    for (const platform::MenuItemResource& item : items) {
        if (!item.popup.empty()) {
            auto* popup = new QMenu(platform::toQt(item.text), &menu);
            QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, aboutToShow] { aboutToShow(*popup); });
            addItems(*popup, item.popup, command, aboutToShow);
            menu.addAction(popup->menuAction());
        } else if (item.text.empty()) {
            auto* separator = new QAction(&menu);
            separator->setSeparator(true);
            menu.addAction(separator);
        } else {
            auto* action = new QAction(platform::toQt(item.text), &menu);
            action->setData(item.id);
            // Only items that start with a check mark carry one (drawing a box
            // beside every other item); CheckMenuItem can still mark any item.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setEnabled(!item.grayed);
            QObject::connect(action, &QAction::triggered, action, [action, command] {
                // A click toggles a checkable action; the program sets check marks itself.
                QSignalBlocker quiet(action);
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                // The id is read from the action when it is clicked, not captured when the menu is
                // built.
                command(platform::commandOf(*action));
            });
            menu.addAction(action);
        }
    }
}

} // namespace

int TMenu::GetMenuItemCount() const { return static_cast<int>(actionsOf(menu_).size()); }

QAction* TMenu::find(UINT item, UINT flags) const
{
    if (flags & MF_BYPOSITION) {
        QList<QAction*> actions = actionsOf(menu_);
        // Position is unsigned, so a negative position cast here is out of range and finds
        // nothing: GetMenuItemID(-1) becomes 0xFFFFFFFF and gets MENU_ITEM_NONE.
        return item < static_cast<UINT>(actions.size()) ? actions[static_cast<int>(item)] : nullptr;
    }
    return findCommand(menu_, static_cast<int>(item));
}

std::string TMenu::GetMenuString(UINT item, UINT flags) const
{
    QAction* action = find(item, flags);
    return action ? platform::fromQt(action->text()) : std::string();
}

UINT TMenu::GetMenuItemID(int pos) const
{
    QAction* action = find(static_cast<UINT>(pos), MF_BYPOSITION);
    if (!action || action->menu())
        return MENU_ITEM_NONE;
    return action->isSeparator() ? 0 : static_cast<UINT>(platform::commandOf(*action));
}

QWidget* TMenu::GetSubMenu(int pos) const
{
    QAction* action = find(static_cast<UINT>(pos), MF_BYPOSITION);
    return action ? action->menu() : nullptr;
}

UINT TMenu::GetMenuState(UINT item, UINT flags) const
{
    QAction* action = find(item, flags);
    return action ? stateOf(*action) : MENU_ITEM_NONE;
}

UINT TMenu::CheckMenuItem(UINT item, UINT check)
{
    // Only the MF_BYPOSITION bit of check chooses the lookup; the other bits give the new state.
    QAction* action = find(item, check & MF_BYPOSITION);
    if (!action || action->menu())
        return MENU_ITEM_NONE;
    UINT previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    QSignalBlocker quiet(action);
    // Unchecking leaves the action checkable, so an item marked once keeps its place for a mark.
    if (check & MF_CHECKED)
        action->setCheckable(true);
    action->setChecked(check & MF_CHECKED);
    return previous;
}

UINT TMenu::EnableMenuItem(UINT item, UINT enable)
{
    QAction* action = find(item, enable & MF_BYPOSITION);
    if (!action)
        return MENU_ITEM_NONE;
    UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    // Either MF_GRAYED or MF_DISABLED disables the action, but the state returned for a disabled
    // action is always MF_GRAYED.
    action->setEnabled(!(enable & (MF_GRAYED | MF_DISABLED)));
    return previous;
}

namespace platform {

int commandOf(const QAction& action) { return action.data().toInt(); }

void buildMenuBar(QWidget& menuBar, const MenuResource& resource, const std::function<void(int)>& command,
                  const std::function<void(QWidget&)>& aboutToShow)
{
    // aboutToShow is connected only for the nested popups; the bar itself never calls it.
    addItems(menuBar, resource.items, command, aboutToShow);
}

} // namespace platform
