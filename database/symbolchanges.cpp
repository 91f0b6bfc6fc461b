/*
 * Builds three maps from the change file's lines, after a cheap look for the file and a told
 * refusal to open it.
 */
#include "database/symbolchanges.h"

#include "database/splitfields.h"
#include "platform/base/foldersync.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"

SymbolChanges readSymbolChanges(const std::string& path)
{
    SymbolChanges changes;
    if (platform::nothingAt(path)) // read at every load, and most folders have none
        return changes;
    platform::TextIfstream in(path);
    platform::tellReadRefusal(nullptr, path, platform::wholePathForUser(path), in.refusal(), "File Error");
    if (!in.is_open())
        return changes;
    std::string line;
    while (platform::readLineOrLast(in, line)) {
        if (line[0] == '#')
            continue;
        // A double blank adds an empty field: "A  B 20000101" gives A, "", B, 20000101, so B is
        // taken as the date.
        const auto fields = splitFields(line, " ");
        if (fields.size() < 3)
            continue;
        // A name given again takes its last line's values, and fields past the third are ignored.
        changes.firstToSecond[fields[0]] = fields[1];
        changes.secondToFirst[fields[1]] = fields[0];
        changes.firstToDate[fields[0]] = fields[2];
    }
    return changes;
}
