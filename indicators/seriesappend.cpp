#include "indicators/seriesappend.h"

void appendGrowing(std::vector<double>& series, double value)
{
    series.push_back(value);
}
