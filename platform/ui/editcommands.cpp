/*
 * Runs the framework's edit commands on the line edit that holds the focus inside a window,
 * reaching a combo box's edit field through the combo. focusedEdit finds the target and
 * runEditCommand sends it the command.
 */
#include "platform/ui/editcommands.h"

#include "platform/ui/typingfilter.h"
#include "platform/ui/window.h"

#include <QComboBox>
#include <QLineEdit>

namespace platform {
namespace {

QLineEdit* focusedEdit(TWindow& window)
{
    QWidget* top = window.GetHandle();
    QWidget* focus = top ? top->focusWidget() : nullptr;
    // A focus widget outside this window's tree is refused, so a command never reaches another
    // window's edit.
    if (!focus || !top->isAncestorOf(focus))
        return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

bool runEditCommand(TWindow& window, int command)
{
    QLineEdit* edit = focusedEdit(window);
    if (!edit)
        return false;
    // Copy runs on read-only edits too; Cut, Paste, Delete and Clear then do nothing yet still
    // return true.
    const bool writable = !edit->isReadOnly();
    switch (command) {
    case CM_EDITUNDO:
        undoTyping(*edit);
        break;
    case CM_EDITCUT:
        if (writable)
            edit->cut();
        break;
    case CM_EDITCOPY:
        edit->copy();
        break;
    case CM_EDITPASTE:
        if (writable)
            edit->paste();
        break;
    case CM_EDITDELETE:
        if (writable)
            edit->del();
        break;
    case CM_EDITCLEAR:
        if (writable)
            edit->clear();
        break;
    default:
        return false;
    }
    return true;
}

} // namespace platform
