#pragma once
// Rewriting a whole text file safely: the new text goes to a temporary file
// beside it, which is renamed over the old one only once every write, the
// flush and the close have succeeded. A failure leaves the old file as it was.

#include <functional>
#include <ostream>
#include <string>

// write fills the text-mode stream. True when the file now holds that text.
bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write);
