#pragma once
// What can stand at a file's path instead of the plain file a reader looks
// for, and why the reader says it refuses it: the rows of the tables that
// check every reader of the user's files against each.

#include <functional>
#include <string>
#include <vector>

namespace kestrova::test {

struct NotPlainStand {
    const char* name;
    // Makes it at `path`; `target` is a free name in the same folder, where
    // a link leads.
    std::function<void(const std::string& path, const std::string& target)> make;
    // The reason the reader gives ("it is a FIFO, not a plain file").
    std::function<std::string(const std::string& target)> why;
    // A plain file, too large only for the readers of files small by nature.
    bool overTheBound = false;
};

// A folder, a FIFO, a socket, a link to each, a link to a device, two links
// that lead to each other and a (sparse) file one byte over the bound of a
// small file.
const std::vector<NotPlainStand>& notPlainStands();

} // namespace kestrova::test
