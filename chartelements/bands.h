#pragma once
// The band overlay of the price pane: the middle line and up to three lines on
// each side of it, at i / bandCount of the distance to the upper band times
// the increment; the lower lines mirror the upper ones. Lines are numbered 0
// to 6 from the bottom (3 the middle); with at most three lines a side, a line
// whose highlight flag is set is drawn with the highlight pen.

#include "chartelements/quotes.h"

#include <array>

class bands : public quotes {
public:
    // upper, middle, lower: one value per visible bar (element k is bar firstBar + k).
    bands(TWindow* parent, const std::vector<int>& x, int firstBar, int lastBar, const TPen& bandPen,
          const TPen& highlightPen, const std::vector<int>& upper, const std::vector<int>& middle,
          const std::vector<int>& lower, double increment, int bandCount);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void setLineVisible(int line, bool on) override;
    void setHighlightPen(const TPen& pen) override;
    void clearLayout() override;
    void rescale(double newScale, double oldScale, int newOffset, int oldOffset) override;

private:
    const TPen& penOfLine(int line) const;
    // The lines drawn in a row with one pen, as one batch of polylines: each
    // starts its own pattern at its first point, as after a MoveTo there.
    struct BandBatch {
        TDC& dc;
        std::vector<TPoint>& points;
        std::vector<int>& counts;
        const TPen* pen = nullptr;
        // A line from start through (xs[j + lag].x, y(j)) for j = 0..xs.size() - 1 - lag.
        template <class YOf> void add(const TPen& linePen, TPoint start, const std::vector<TPoint>& xs, int lag, YOf y)
        {
            if (pen && !(*pen == linePen))
                flush();
            pen = &linePen;
            points.push_back(start);
            const int n = static_cast<int>(xs.size());
            for (int j = 0; j + lag < n; ++j)
                points.emplace_back(xs[j + lag].x, y(j));
            counts.push_back(n - lag + 1);
        }
        void flush();
    };
    // The upper (sign 1) or lower (sign -1) lines.
    void addSide(int lag, int sign, BandBatch& batch) const;

    std::vector<int> upper_;
    std::vector<int> lower_;
    std::vector<int> middle_;
    std::vector<TPoint> upperPoints_;
    std::vector<TPoint> lowerPoints_;
    std::vector<TPoint> middlePoints_;
    double increment_;
    int bandCount_;
    TPen highlightPen_;
    std::array<bool, 7> highlightFlags_{};
    // The batch's storage, kept so that painting reuses it.
    mutable std::vector<int> lineCounts_;
};
