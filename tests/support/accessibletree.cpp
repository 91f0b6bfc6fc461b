/*
 * Walks an accessible interface tree depth-first from a root and gathers what it finds into one
 * ReaderReach. reachFrom starts walk at depth 0, and walk recurses into each non-null child. Every
 * valid interface it meets can add its role, if no widget backs it, and a description, if it reads
 * as enabled or offers actions.
 */
#include "tests/support/accessibletree.h"

#include <QAccessibleInterface>
#include <QObject>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Deeper than any window's menus nest: a walk that goes further has met a loop.
constexpr int deepestPart = 16;

std::string describe(QAccessibleInterface& iface)
{
    return "role " + std::to_string(static_cast<int>(iface.role())) + " \"" +
           iface.text(QAccessible::Name).toStdString() + "\"";
}

void walk(QAccessibleInterface& iface, int depth, ReaderReach& reach)
{
    if (!iface.isValid())
        return;
    QObject* object = iface.object();
    if (!object || !object->isWidgetType())
        reach.partRoles.insert(iface.role());
    const QAccessibleActionInterface* actions = iface.actionInterface();
    if (!iface.state().disabled || (actions && !actions->actionNames().isEmpty()))
        reach.takingInput.push_back(describe(iface));
    // The interface at this depth is still recorded, but none of its children is visited, so a
    // loop ends in a test failure instead of endless recursion.
    if (depth == deepestPart) {
        ADD_FAILURE() << "the walk went " << deepestPart << " levels down at " << describe(iface);
        return;
    }
    for (int i = 0; i < iface.childCount(); ++i)
        if (QAccessibleInterface* child = iface.child(i))
            walk(*child, depth + 1, reach);
}

} // namespace

ReaderReach reachFrom(QAccessibleInterface* root)
{
    ReaderReach reach;
    if (root)
        walk(*root, 0, reach);
    return reach;
}

} // namespace kestrova::test
