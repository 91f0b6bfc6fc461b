#pragma once
// What a screen reader reaches from a window's interface by walking its
// children: every control and every part of one that is no widget (a list's
// items, a tab of a tab row, a menu's items and the menus they open).

#include <QAccessible>

#include <set>
#include <string>
#include <vector>

namespace kestrova::test {

struct ReaderReach {
    // Each interface reached that reads as enabled or offers an action, named
    // by its role and text.
    std::vector<std::string> takingInput;
    // The roles of the parts reached that are no widgets.
    std::set<QAccessible::Role> partRoles;
};

// Walks every interface below root, root included.
ReaderReach reachFrom(QAccessibleInterface* root);

} // namespace kestrova::test
