#pragma once
// The largest (or smallest) value of a window that slides one bar at a time,
// kept as a monotonic queue of bars instead of a rescan of the whole window.
//
// The queue holds the bars that can still become the window's extreme, their
// values in order (non-increasing for the largest). A new value removes only
// the values it strictly beats, so among equal values the earliest stays in
// front: the result is the first extreme, the same number rangeMax or
// rangeMin return over the window.

#include <functional>
#include <span>
#include <vector>

template <class Beats> class slidingExtreme {
public:
    // Starts a run of at most `bars` bars; the storage is kept between runs.
    void restart(std::size_t bars)
    {
        queue_.clear();
        queue_.reserve(bars);
        front_ = 0;
    }

    // Feeds bar t of the series (every bar from 0 up, in order) and returns
    // the extreme of bars t - period + 1 to t (of the bars so far while
    // fewer than period have been fed). period must be at least 1. (Always
    // inlined: a call would cost as much as the step.)
    [[gnu::always_inline]] double next(std::span<const double> series, int t, int period)
    {
        const double value = series[static_cast<std::size_t>(t)];
        while (queue_.size() > front_ && Beats{}(value, series[static_cast<std::size_t>(queue_.back())]))
            queue_.pop_back();
        queue_.push_back(t);
        // Bars are fed one at a time, so at most the front bar leaves the window.
        if (queue_[front_] <= t - period)
            ++front_;
        return series[static_cast<std::size_t>(queue_[front_])];
    }

private:
    std::vector<int> queue_; // bars; the live queue starts at front_
    std::size_t front_ = 0;
};

using slidingMax = slidingExtreme<std::greater<>>;
using slidingMin = slidingExtreme<std::less<>>;
