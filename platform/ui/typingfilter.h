#pragma once
// Refuses characters typed into a line edit that its control does not accept
// (filters, text limits). Keys without text (movement, deletion) always pass,
// and text the program sets is never looked at.

#include <QLineEdit>
#include <QObject>

#include <functional>
#include <string>

namespace platform {

using TypingCheck = std::function<bool(const std::string& typed, int selectedLength)>;

// Installs check on edit, replacing the one installed before.
void installTypingCheck(QLineEdit& edit, TypingCheck check);
void removeTypingCheck(QLineEdit& edit);

} // namespace platform
