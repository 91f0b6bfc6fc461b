#pragma once
// The symbol list X.sym: every symbol followed by a blank, in ascending order,
// five to a line (CR LF after every fifth), written whole through a new file
// that replaces the old one.

#include <set>
#include <string>

// The bytes of the symbol list of `symbols`.
std::string symbolListText(const std::set<std::string>& symbols);

// Replaces the symbol list at `path`. False, after telling the user, when it
// could not be written; the old list then stays as it was.
bool writeSymbolList(const std::string& path, const std::set<std::string>& symbols);
