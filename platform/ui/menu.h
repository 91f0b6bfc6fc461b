#pragma once
// TMenu: a view of a menu bar or popup (a QMenuBar or QMenu), by position or
// by command id, with Win32's flags. It owns nothing: the frame owns its menu.
// Changes made here (check marks, enabling) raise no command.

#include "platform/base/menuresource.h"
#include "platform/base/wintypes.h"

#include <functional>
#include <string>

class QAction;
class QWidget;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MENU_ITEM_NONE = 0xFFFFFFFF; // no such item; also the id of a popup

class TMenu {
public:
    // menu: a QMenuBar or QMenu (see TFrameWindow::GetMenu, GetSubMenu).
    explicit TMenu(QWidget* menu) : menu_(menu) {}

    bool IsOK() const { return menu_ != nullptr; }
    QWidget* GetHandle() const { return menu_; }
    int GetMenuItemCount() const;
    // The item's text, "&" and tab included; empty when there is no such item.
    std::string GetMenuString(UINT item, UINT flags) const;
    // The command id at pos: 0 for a separator, MENU_ITEM_NONE for a popup or no item.
    UINT GetMenuItemID(int pos) const;
    // The popup at pos, or nullptr.
    QWidget* GetSubMenu(int pos) const;
    // MF_CHECKED, MF_GRAYED, MF_POPUP, MF_SEPARATOR bits; MENU_ITEM_NONE when there is no such item.
    UINT GetMenuState(UINT item, UINT flags) const;
    // Each returns the item's previous state (MF_CHECKED or MF_UNCHECKED;
    // MF_ENABLED or MF_GRAYED), or MENU_ITEM_NONE when there is no such item.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

private:
    QAction* find(UINT item, UINT flags) const;
    QWidget* menu_;
};

namespace platform {

// Fills menuBar (a QMenuBar) from the resource; choosing an item calls
// command with its id, and opening a popup calls aboutToShow with it.
void buildMenuBar(QWidget& menuBar, const MenuResource& resource, const std::function<void(int id)>& command,
                  const std::function<void(QWidget& popup)>& aboutToShow);

// The command id of an action made by buildMenuBar, or 0.
int commandOf(const QAction& action);

} // namespace platform
