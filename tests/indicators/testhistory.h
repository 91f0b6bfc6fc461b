#pragma once
// Quote histories for the engine tests: a small hand-made one whose band values
// are worked out by hand in the tests, and seeded random ones for comparisons
// with direct computations.

#include "database/ticker.h"

#include <algorithm>
#include <random>

namespace kestrova::test {

// Six bars with whole-number prices.
inline Ticker smallHistory()
{
    Ticker t;
    t.date = {20240102, 20240103, 20240104, 20240105, 20240108, 20240109};
    t.open = {10, 11, 12, 11, 14, 15};
    t.high = {11, 13, 12, 14, 16, 15};
    t.low = {9, 10, 10, 12, 13, 13};
    t.close = {10, 12, 11, 13, 15, 14};
    t.volume = {1000, 1500, 800, 1200, 2000, 900};
    return t;
}

// A random walk of `bars` daily bars (high >= open, close >= low), the same for the same seed.
inline Ticker randomHistory(int bars, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::uniform_real_distribution<double> spread(0.0, 1.5);
    std::uniform_real_distribution<double> shares(1000.0, 50000.0);
    Ticker t;
    double price = 50.0;
    for (int i = 0; i < bars; ++i) {
        const double open = price;
        price = std::max(1.0, price + step(generator));
        t.date.push_back(20000103 + i);
        t.open.push_back(open);
        t.close.push_back(price);
        t.high.push_back(std::max(open, price) + spread(generator));
        t.low.push_back(std::min(open, price) - spread(generator));
        t.volume.push_back(shares(generator));
    }
    return t;
}

} // namespace kestrova::test
