#pragma once
// One answer of zarnex to the main program's custom-indicator request, in the
// current directory: "inputs.txt" (one line per bar, the first number counts)
// is turned into "outputs.txt" (the average after each bar), then "done.txt"
// tells the main program that "outputs.txt" is complete.

#include <iosfwd>
#include <string>
#include <vector>

namespace zarnex {

// arguments: the command line after the program name; the first is the
// period, the others are ignored. Problems are described on errors. Returns
// the exit code: 0 after a full answer, 1 when there was none to give (then
// an empty "outputs.txt" and "done.txt" are still written, so the main
// program stops waiting at once).
int answerRequest(const std::vector<std::string>& arguments, std::ostream& errors);

} // namespace zarnex
