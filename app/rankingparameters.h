#pragma once
// The parameters a ranking computes with, read from the main dialog's three
// parameter edits and its Plot Length edit as the user left them.

#include <array>
#include <optional>
#include <string>

class TWindow;

struct rankingParameterInput {
    std::array<std::string, 3> texts; // edits 122, 124, 128
    std::array<bool, 3> enabled{};
    std::string plotLength; // edit 120
};

// While any parameter edit is enabled: the three texts (their first three
// characters, as atol reads them; disabled edits count too). Else p1 is the
// plot length in months x 21 and p2 = p3 = 0; a plot length of 0 gives
// "Please enter a number into Plot Length." (owned by `owner`) and no parameters.
std::optional<std::array<int, 3>> rankingParameters(const rankingParameterInput& input, TWindow* owner);
