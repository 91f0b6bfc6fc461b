#pragma once
// The files through which the main program and a custom indicator's program
// talk, all in the current directory:
//   "inputs.txt"  one line per bar of the selected price series (written here);
//   "cts.txt"     "Clear to send." before each request, "done" after a run;
//                 a resident program deletes it when it takes a request;
//   "outputs.txt" the program's values, separated by white space;
//   "done.txt"    created by the program once "outputs.txt" is complete.
// Reading and writing pump waiting window messages between steps.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

inline constexpr const char* customInputsFile = "inputs.txt";
inline constexpr const char* customSignalFile = "cts.txt";
inline constexpr const char* customOutputsFile = "outputs.txt";
inline constexpr const char* customDoneFile = "done.txt";

// The price series of one request, oldest bar first.
struct customInputSeries {
    const std::vector<double>& open;
    const std::vector<double>& high;
    const std::vector<double>& low;
    const std::vector<double>& close;
    const std::vector<double>& volume;
};

// Writes one line per bar of close: each selected price (open, high, low,
// close) followed by one blank, then the volume when selected, in general
// notation with 6 significant digits. Returns false when the file could not
// be written.
bool writeCustomInputs(const customInputSeries& series, const std::array<bool, 5>& selected);

// Writes the request signal file with one line.
void writeCustomSignal(const char* line);

// What was read of "outputs.txt": the number of values appended to each
// line, and why the file was refused (empty when it was read or missing).
struct customOutputs {
    std::array<std::size_t, 3> counts{};
    std::string refusal;
};

// Reads "outputs.txt" under the plain-file rule (a plain file of at most
// platform::smallFileBound bytes) into the shared output lines: for each bar
// the value of line 1, then of line 2 when it is on, then of line 3 when
// lines 2 and 3 are on. Stops at the end of the file or at a value that does
// not parse.
customOutputs readCustomOutputs(const std::array<bool, 3>& outputOn);
