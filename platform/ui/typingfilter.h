#pragma once
// What the user may put into a line edit: its control's filter and text
// limit, checked on the text that arrives (typed, pasted or dropped), as a
// validator does, never on text the program sets or a list item picked into
// a combo box's edit field. A line end and the rest of the arriving text
// after it are dropped, as a one-line box does; text holding another control
// character or one the filter refuses is refused whole; text past the limit
// is cut between two characters, so the limit counts the program's bytes and
// never leaves part of a character. Backspace removes a character that
// stands for a raw byte together with its mark (qttext.h), as Delete does.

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

} // namespace platform
