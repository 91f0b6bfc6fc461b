#pragma once
// Starting other programs without waiting for them, and ending them again.
//
// A program runs detached: in a session of its own, with its standard streams
// on /dev/null, its arguments handed over as a list (no shell ever parses
// them). Every started child is reaped when it ends, so none lingers as a
// zombie. Only processes started here can be ended here, so an id whose
// process has ended and been reaped is never signalled.

#include <optional>
#include <string>
#include <vector>

namespace platform {

using ProcessId = int;

// Where a program name is looked for. A name holding "/" is taken as it is;
// any other name is searched in this program's own directory, then in the
// current directory, then along PATH. Returns the path of the first
// executable regular file found, or nothing.
std::optional<std::string> locateProgram(const std::string& name);

// Starts arguments[0] (located as above) with all of arguments as its
// argument list, arguments[0] included. Returns the new process's id, or
// nothing when the program was not found or could not be started.
std::optional<ProcessId> startDetachedProcess(const std::vector<std::string>& arguments);

// Ends a process that startDetachedProcess started and that has not been
// reaped yet. Returns false (and signals nothing) for any other id.
bool endProcess(ProcessId id);

// True until a process started here has ended and been reaped.
bool isProcessRunning(ProcessId id);

} // namespace platform
