#pragma once
// The program's command line: only one option means anything, "unregister"
// (any leading part of it, in any letter case, even an empty one).

#include <string>

// True when the command line holds an option ("-" or "/" and a word) whose
// word is a leading part of "unregister". A "/" word that names an existing
// path is a name, not an option.
bool asksToUnregister(const std::string& commandLine);
