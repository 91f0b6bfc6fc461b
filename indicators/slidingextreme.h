#pragma once
// The largest (or smallest) value of a window that slides one bar at a time,
// kept as a monotonic queue of bars instead of a rescan of the whole window.
//
// The queue holds the bars that can still become the window's extreme, their
// values in order (non-increasing for the largest). A new value removes only
// the values it strictly beats, so among equal values the earliest stays in
// front: the result is the first extreme, the same number rangeMax or
// rangeMin return over the window.
//
// The queue's storage holds a slot for every bar of a run; its two ends are
// a cursor, a value that a loop over many bars copies into registers (a
// queue whose ends live in memory makes each bar wait on the last bar's
// stores) and copies back when it stops.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

template <class Beats> class slidingExtreme {
public:
    class cursor {
    public:
        // Feeds bar t of the series (every bar from 0 up, in order) and
        // returns the extreme of bars t - period + 1 to t (of the bars so
        // far while fewer than period have been fed). period must be at
        // least 1. (Always inlined: a call would cost as much as the step.)
        [[gnu::always_inline]] double next(std::span<const double> series, int t, int period)
        {
            const double value = series[static_cast<std::size_t>(t)];
            while (back_ > front_ && Beats{}(value, series[static_cast<std::size_t>(queue_[back_ - 1])]))
                --back_;
            queue_[back_++] = t;
            // Bars are fed one at a time, so at most the front bar leaves the window.
            if (queue_[front_] <= t - period)
                ++front_;
            return series[static_cast<std::size_t>(queue_[front_])];
        }

    private:
        friend slidingExtreme;
        int* queue_ = nullptr; // bars; the live queue is [front_, back_)
        std::size_t front_ = 0;
        std::size_t back_ = 0;
    };

    // Starts a run of at most `bars` bars; the storage is kept between runs.
    void restart(std::size_t bars)
    {
        if (storage_.size() < bars)
            storage_.resize(bars);
        ends_ = cursor{};
        ends_.queue_ = storage_.data();
    }

    // The queue's ends, to feed bars through; `keep` stores them back.
    cursor ends() const { return ends_; }
    void keep(const cursor& ends) { ends_ = ends; }

private:
    std::vector<int> storage_; // a slot for every bar of the run
    cursor ends_;
};

using slidingMax = slidingExtreme<std::greater<>>;
using slidingMin = slidingExtreme<std::less<>>;
