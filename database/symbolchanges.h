#pragma once
// Symbol changes from "changes.txt": lines of a first name, a second name and
// a change date (yyyymmdd), separated by single blanks. The first name takes
// over the records of the second name dated before the change date, and the
// splits of both names apply to either name's history.

#include <map>
#include <string>

struct SymbolChanges {
    std::map<std::string, std::string> firstToSecond;
    std::map<std::string, std::string> secondToFirst;
    std::map<std::string, std::string> firstToDate;

    bool isFirstName(const std::string& name) const { return firstToSecond.count(name) != 0; }
    bool isSecondName(const std::string& name) const { return secondToFirst.count(name) != 0; }
};

// Reads the changes; "#" starts a comment line, lines with fewer than three
// fields are passed over, a last line without a line end counts like any
// other, and a missing file gives no changes. What is no plain file in the
// file's place (a link loop included) gives no changes either, and is told
// (once, until the file is read again).
SymbolChanges readSymbolChanges(const std::string& path);
