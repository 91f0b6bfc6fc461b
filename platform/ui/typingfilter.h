#pragma once
// What the user may put into a line edit: its control's filter and text
// limit, checked on the text that arrives (typed, pasted or dropped), as a
// validator does, in time linear in the box's text and what arrives; never
// on text the program sets, a list item picked into a combo box's edit
// field, or what Undo and Redo put back. What arrives is kept up to its
// first line end or other control character (the first line of a paste,
// the first cell of a copied table row), as a one-line box keeps a line;
// text the filter refuses is refused whole; text past the limit is cut
// between two characters as the user sees them, so the limit counts the
// program's bytes and never leaves part of a character. Arriving text is
// the user's characters: a joiner after a character that could stand for a
// byte is doubled, as toQt shows it (qttext.h). The box beeps when it keeps
// less than arrived. Backspace removes a character that stands for a raw
// byte together with its mark, as Delete does.

#include <QLineEdit>

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct TypingRules {
    // Whether bytes (the arriving text) may go into the edit; unset: any.
    std::function<bool(const std::string& bytes)> accepts;
    // The most bytes the user may make the text hold; 0: no limit.
    std::function<std::size_t()> limit;
};

// Installs rules on edit, replacing the ones installed before.
void installTypingRules(QLineEdit& edit, TypingRules rules);
void removeTypingRules(QLineEdit& edit);

// Undo and Redo of the user's edits in edit, past its rules (the keys and
// the edit's context menu do the same).
void undoTyping(QLineEdit& edit);
void redoTyping(QLineEdit& edit);

} // namespace platform
