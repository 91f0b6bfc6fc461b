// "changes.txt" as a user's editor leaves it: every line is read, the last
// one too when no line end follows it.

#include "database/symbolchanges.h"
#include "dbfixture.h"

#include <map>
#include <string>

namespace {

using Names = std::map<std::string, std::string>;

class SymbolChangesFile : public dbtest::DatabaseTest {};

TEST_F(SymbolChangesFile, ALastLineWithoutALineEndIsReadLikeAnyOther)
{
    // Each case pairs the file's bytes with the maps it must yield; a comment line, a line of only
    // two names, and blanks after the last line end add nothing.
    const struct Case {
        const char* name;
        std::string file;
        Names firstToSecond;
        Names firstToDate;
    } cases[] = {
        {"every line ended", "NEWCO OLDCO 19960104\r\n", {{"NEWCO", "OLDCO"}}, {{"NEWCO", "19960104"}}},
        {"no last line end", "NEWCO OLDCO 19960104", {{"NEWCO", "OLDCO"}}, {{"NEWCO", "19960104"}}},
        {"LF, the last unended", "# renames\nAA BB 20240102\nNEWCO OLDCO 19960104",
         {{"AA", "BB"}, {"NEWCO", "OLDCO"}},
         {{"AA", "20240102"}, {"NEWCO", "19960104"}}},
        {"an unended comment last", "NEWCO OLDCO 19960104\r\n# AA BB 20240102", {{"NEWCO", "OLDCO"}},
         {{"NEWCO", "19960104"}}},
        {"an unended short line last", "NEWCO OLDCO 19960104\r\nAA BB", {{"NEWCO", "OLDCO"}}, {{"NEWCO", "19960104"}}},
        {"blanks after the last line end", "NEWCO OLDCO 19960104\r\n  \t", {{"NEWCO", "OLDCO"}},
         {{"NEWCO", "19960104"}}},
        {"empty", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestrova::test::writeBytes(file("changes.txt"), c.file);
        // The file is rewritten and read afresh for each case, so no case sees an earlier one's
        // names.
        const SymbolChanges changes = readSymbolChanges(file("changes.txt"));
        EXPECT_EQ(changes.firstToSecond, c.firstToSecond);
        EXPECT_EQ(changes.firstToDate, c.firstToDate);
        Names secondToFirst;
        // The expected reverse map is built by inverting firstToSecond, so every rename must also
        // be found from its second name.
        for (const auto& [first, second] : c.firstToSecond)
            secondToFirst[second] = first;
        EXPECT_EQ(changes.secondToFirst, secondToFirst);
    }
}

} // namespace
