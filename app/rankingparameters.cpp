/*
 * Turns the dialog's parameter texts into the three integers a ranking computes with, warning and
 * giving nothing when neither an enabled edit nor a plot length supplies a value.
 */
#include "app/rankingparameters.h"

#include "platform/base/uiservices.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::size_t editDigits = 3;
constexpr int tradingDaysPerMonth = 21;

int leadingNumber(const std::string& text)
{
    // Only the first three characters are parsed, so "1234" reads as 123 and non-numeric text
    // reads as 0.
    return static_cast<int>(std::atol(text.substr(0, editDigits).c_str()));
}
} // namespace

std::optional<std::array<int, 3>> rankingParameters(const rankingParameterInput& input, TWindow* owner)
{
    if (std::any_of(input.enabled.begin(), input.enabled.end(), [](bool on) { return on; }))
        return std::array<int, 3>{leadingNumber(input.texts[0]), leadingNumber(input.texts[1]),
                                  leadingNumber(input.texts[2])};
    const int p1 = leadingNumber(input.plotLength) * tradingDaysPerMonth;
    if (p1 == 0) {
        MessageBox(owner, "Please enter a number into Plot Length.", "Sort Error", MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return std::array<int, 3>{p1, 0, 0};
}
