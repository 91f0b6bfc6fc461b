#pragma once
// The annotations that divide the price range between two clicked bars into
// levels: quadrant lines, Tirone levels by the midpoint and Tirone levels by
// the mean. Their lines span exactly the bars of the range; the middle level
// is dashed.

#include "chartelements/annotation.h"

#include <vector>

// Levels at fixed fractions of the range, from the highest high (0) down to
// the lowest low (1).
class rangeLevels : public annotation {
public:
    void compute() override;
    void draw(TDC& dc) override;

protected:
    rangeLevels(quotes* series, TDC* dc, TFontPtr font, TPen* pen, std::vector<double> ratios, size_t dashedLevel);

private:
    std::vector<double> ratios_;
    size_t dashedLevel_;
};

class quadrantLines : public rangeLevels {
public:
    quadrantLines(quotes* series, TDC* dc, TFontPtr font, TPen* pen);
    std::unique_ptr<annotation> clone() const override;
};

class tironeLevelsMidpoint : public rangeLevels {
public:
    tironeLevelsMidpoint(quotes* series, TDC* dc, TFontPtr font, TPen* pen);
    std::unique_ptr<annotation> clone() const override;
};

// Five levels about the mean M = (H + L + C) / 3 of the highest high, the
// lowest low and the later bar's close: H + M - L, 2M - L, M, 2M - H, M + L - H.
class tironeLevelsMean : public annotation {
public:
    tironeLevelsMean(quotes* series, TDC* dc, TFontPtr font, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    void compute() override;
    void draw(TDC& dc) override;
    // The levels over first..last.
    void setRange(int first, int last) override;
    void computeExtent() override;

private:
    // The five levels, highest first, and their x range; false when the
    // two bars are the same. Sets the extent.
    bool levels(int (&values)[5], int& startX, int& endX);
};
