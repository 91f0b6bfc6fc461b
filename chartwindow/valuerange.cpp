#include "chartwindow/valuerange.h"

#include <algorithm>
#include <cstddef>

namespace {

// Four running extremes over interleaved bars: the comparisons of one do not
// wait for those of the others, which a single running extreme would.
template <class Keep>
double extremeOf(const std::vector<double>& values, int from, int to, double bound, Keep keep)
{
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(std::ptrdiff_t{to} + 1, std::ssize(values));
    std::ptrdiff_t i = std::max(from, 0);
    const double* v = values.data();
    double lane[4] = {bound, bound, bound, bound};
    for (; i + 4 <= end; i += 4)
        for (int k = 0; k < 4; ++k)
            lane[k] = keep(lane[k], v[i + k]);
    for (; i < end; ++i)
        lane[0] = keep(lane[0], v[i]);
    return keep(keep(lane[0], lane[1]), keep(lane[2], lane[3]));
}

} // namespace

double largestOf(const std::vector<double>& values, int from, int to, double bound)
{
    return extremeOf(values, from, to, bound, [](double kept, double value) { return kept < value ? value : kept; });
}

double smallestOf(const std::vector<double>& values, int from, int to, double bound)
{
    return extremeOf(values, from, to, bound, [](double kept, double value) { return value < kept ? value : kept; });
}
