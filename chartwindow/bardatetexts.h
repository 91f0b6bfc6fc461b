#pragma once
// The date of every bar a chart has laid out, as the readouts and quote
// editing show it ("20240102"): kept as numbers, one int a bar, and written
// out only when asked for. A bar never laid out has the empty text.

#include <string>
#include <vector>

class BarDateTexts {
public:
    void set(int bar, int date)
    {
        if (bar < 0)
            return;
        if (bar >= static_cast<int>(dates_.size()))
            dates_.resize(static_cast<size_t>(bar) + 1, kNone);
        dates_[static_cast<size_t>(bar)] = date;
    }
    // Makes room for bars 0 to count - 1 at once, so that setting them one by
    // one grows nothing; a bar not set stays without a date.
    void extendTo(int count)
    {
        if (count > static_cast<int>(dates_.size()))
            dates_.resize(static_cast<size_t>(count), kNone);
    }
    bool empty() const { return dates_.empty(); }
    std::string operator[](int bar) const
    {
        if (bar < 0 || bar >= static_cast<int>(dates_.size()) || dates_[static_cast<size_t>(bar)] == kNone)
            return {};
        return std::to_string(dates_[static_cast<size_t>(bar)]);
    }

private:
    static constexpr int kNone = 0; // no date is day 0
    std::vector<int> dates_;
};
