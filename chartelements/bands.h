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
    // upper, middle: one value per visible bar (element k is bar firstBar + k).
    // The lower lines mirror the upper ones, so of the lower band only its
    // length counts: lowerCount, the number of bars it has values for.
    bands(TWindow* parent, BarXs x, int firstBar, int lastBar, const TPen& bandPen,
          const TPen& highlightPen, std::vector<int> upper, std::vector<int> middle, size_t lowerCount,
          double increment, int bandCount);

    void layout(TDC& dc) override;
    void draw(TDC& dc, int lag) override;
    void setLineVisible(int line, bool on) override;
    void setHighlightPen(const TPen& pen) override;
    void clearLayout() override;
    void rescale(double newScale, double oldScale, int newOffset, int oldOffset) override;

private:
    const TPen& penOfLine(int line) const;
    // The upper (sign 1) or lower (sign -1) lines.
    void drawSide(TDC& dc, int lag, int sign) const;
    // Draws band line `line` as a polyline of its own (its pattern starting at
    // its first point, as after a MoveTo there): from start through
    // (x of bar j + lag, y(j)) for each laid-out bar j that has a bar lag further on.
    template <class YOf> void drawLine(TDC& dc, int line, TPoint start, int lag, YOf y) const;

    std::vector<int> upper_;
    std::vector<int> middle_;
    size_t lowerCount_;
    // The laid-out bars in device pixels: the x and the upper and middle band's y.
    std::vector<int> deviceX_;
    std::vector<int> upperY_;
    std::vector<int> middleY_;
    double increment_;
    int bandCount_;
    TPen highlightPen_;
    std::array<bool, 7> highlightFlags_{};
};
