#pragma once
// A choice between two values made without a branch. A per-bar step whose
// condition follows the prices' ups and downs (a rise or a fall of the close,
// the larger of two moves) would mispredict a branch on about every other
// bar; it picks its addend with this instead, off the running total's chain
// (a pick on that chain costs more than it saves). Adding -0.0 leaves every
// double as it is (also -0.0, infinities and NaN), so "add nothing" is an
// addend of -0.0 and the total stays bit for bit.

#include <bit>
#include <cstdint>

inline constexpr double addsNothing = -0.0;

[[gnu::always_inline]] inline double pickWithoutBranch(bool takeFirst, double first, double second)
{
    const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(takeFirst);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(first) & mask) |
                                 (std::bit_cast<std::uint64_t>(second) & ~mask));
}
