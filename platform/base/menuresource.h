#pragma once
// Menus and accelerator tables as plain data, registered by resource id like
// dialog layouts (each file of resources/ registers its own).

#include <string>
#include <vector>

namespace platform {

struct MenuItemResource {
    std::string text;                    // "&File", "E&xit\tAlt+F4"; empty for a separator
    int id = 0;                          // the command; 0 for popups and separators
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItemResource> popup; // the items of a popup
};

// Makers that read like the menu they build.
inline MenuItemResource menuItem(const std::string& text, int id, bool checked = false, bool grayed = false)
{
    return MenuItemResource{text, id, checked, grayed, {}};
}
inline MenuItemResource menuSeparator() { return MenuItemResource{}; }
inline MenuItemResource menuPopup(const std::string& text, std::vector<MenuItemResource> items)
{
    return MenuItemResource{text, 0, false, false, std::move(items)};
}

struct MenuResource {
    int id = 0;
    std::vector<MenuItemResource> items; // the menu bar
};

// Accelerator modifiers (the Win32 values).
constexpr unsigned FSHIFT = 0x04;
constexpr unsigned FCONTROL = 0x08;
constexpr unsigned FALT = 0x10;

struct AcceleratorResource {
    int virtualKey = 0;
    unsigned modifiers = 0; // FSHIFT, FCONTROL, FALT
    int command = 0;
};

struct AcceleratorTableResource {
    int id = 0;
    std::vector<AcceleratorResource> entries; // the first match wins
};

const MenuResource* findMenuResource(int id);
const AcceleratorTableResource* findAcceleratorTable(int id);

class MenuResourceRegistration {
public:
    explicit MenuResourceRegistration(MenuResource resource);
};

class AcceleratorTableRegistration {
public:
    explicit AcceleratorTableRegistration(AcceleratorTableResource resource);
};

} // namespace platform
