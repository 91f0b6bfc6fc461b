/*
 * Slow paths of appendValue and appendPair, taken only when a series has no spare capacity left.
 */
#include "indicators/seriesappend.h"

void appendGrowing(std::vector<double>& series, double value)
{
    series.push_back(value);
}

void appendPairGrowing(std::vector<double>& a, double first, std::vector<double>& b, double second)
{
    a.push_back(first);
    b.push_back(second);
}
