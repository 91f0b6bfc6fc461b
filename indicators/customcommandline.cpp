/*
 * Turns a custom indicator's command line into the argument list of the program it starts.
 * splitCommandLine cuts the text at blanks, and customProgramArguments appends the three
 * parameters after those tokens.
 */
#include "indicators/customcommandline.h"

std::vector<std::string> splitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = commandLine.find(' ', start);
        if (blank == std::string::npos) {
            // An empty text still gives one empty token, so the list always holds at least an
            // argument 0.
            if (start < commandLine.size() || tokens.empty())
                tokens.push_back(commandLine.substr(start));
            return tokens;
        }
        tokens.push_back(commandLine.substr(start, blank - start));
        start = commandLine.find_first_not_of(' ', blank);
        if (start == std::string::npos)
            return tokens;
    }
}

std::vector<std::string> customProgramArguments(const std::string& commandLine, int p1, int p2, int p3)
{
    std::vector<std::string> arguments = splitCommandLine(commandLine);
    for (int p : {p1, p2, p3})
        arguments.push_back(std::to_string(p));
    return arguments;
}
