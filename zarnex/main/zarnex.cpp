// zarnex: the sample external indicator. Started by the main program with the
// period as its first argument, it answers one request and ends.

#include "zarnex/exchange.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return zarnex::answerRequest(arguments, std::cerr);
}
