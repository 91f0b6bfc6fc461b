#pragma once
// The straight-line annotations anchored to bars, whose lines the price
// series computes: trend lines through two lows or highs, the least-squares
// line of the bar midpoints and the Raff channel around it.

#include "chartelements/annotation.h"

class trendLine : public annotation {
public:
    // support: through the lows; otherwise through the highs.
    trendLine(quotes* series, TDC* dc, TFontPtr font, TPen* pen, bool support);

    std::unique_ptr<annotation> clone() const override;
    // The line through the first two bars, extended both ways by as many bars
    // as lie between the second and the third click.
    void compute() override;
    void draw(TDC& dc) override;

private:
    bool support_;
};

class linearRegression : public annotation {
public:
    linearRegression(quotes* series, TDC* dc, TFontPtr font, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    // The fit over the two smaller bars, drawn to the largest, whatever the
    // click order; nothing when the two smaller bars are the same.
    void compute() override;
    void draw(TDC& dc) override;
    // The fit over first..last, drawn to last.
    void setRange(int first, int last) override;
    void computeExtent() override;

protected:
    // Logical end points and the largest deviation of a high or low from the
    // line; false when the two smaller bars are the same.
    bool fit(TPoint& p1, TPoint& p2, int& deviation) const;
};

class raffChannel : public linearRegression {
public:
    raffChannel(quotes* series, TDC* dc, TFontPtr font, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    // The regression line and two parallels at the largest deviation.
    void compute() override;
    void draw(TDC& dc) override;
    void computeExtent() override;

private:
    // Sets the extent of the channel; false when there is no fit.
    bool channel(TPoint& p1, TPoint& p2, int& deviation);
};
