#pragma once
// How a custom indicator's command line becomes the argument list of the
// program it starts.

#include <string>
#include <vector>

// Splits at blanks: a run of blanks separates like one blank, a leading blank
// makes an empty first token, trailing blanks make no token. A text without
// blanks is one token.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

// The program (argument 0), the further tokens of the command line, then the
// three parameters as decimal integers.
std::vector<std::string> customProgramArguments(const std::string& commandLine, int p1, int p2, int p3);
