#pragma once
// The annotations that join a trough and a peak of two clicked bars and draw
// a family of lines from them: Fibonacci arcs, the Fibonacci fan, Fibonacci
// retracement levels and speed resistance lines. The first anchor point is
// always on the left bar (see annotation::troughAndPeak).

#include "chartelements/annotation.h"

#include <vector>

class fibonacciArc : public annotation {
public:
    fibonacciArc(quotes* series, TDC* dc, TFontPtr font, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    void compute() override;
    // The trough-peak line and the lower half circles around the upper point
    // with radii 0.382, 0.5 and 0.618 of its length.
    void draw(TDC& dc) override;
};

// The kinds that reach to the right edge of the plotted bars.
class rightEdgeAnnotation : public annotation {
public:
    void compute() override;

protected:
    // rightEdgeX: logical x of the right edge of the plotted bars.
    rightEdgeAnnotation(std::vector<std::string> prompts, quotes* series, TDC* dc, TFontPtr font, TPen* pen,
                        int rightEdgeX);
    // The anchor points in device units, left one first; false when the two
    // clicked bars are the same.
    bool anchors(TPoint& left, TPoint& right) const;

    int rightEdgeX_;
    int rightEdgeDevX_ = 0;
};

// Lines from the left anchor to the right edge, each rising or falling a given
// ratio as steeply as the trough-peak line.
class fanAnnotation : public rightEdgeAnnotation {
public:
    void draw(TDC& dc) override;
    // Top: where the steepest line meets the right edge; bottom: one tick
    // below the price axis.
    void computeExtent() override;

protected:
    fanAnnotation(std::vector<std::string> prompts, quotes* series, TDC* dc, TFontPtr font, TPen* pen,
                  int rightEdgeX, std::vector<double> ratios);

private:
    std::vector<double> ratios_; // the last is the steepest
};

class fibonacciFan : public fanAnnotation {
public:
    fibonacciFan(quotes* series, TDC* dc, TFontPtr font, TPen* pen, int rightEdgeX);
    std::unique_ptr<annotation> clone() const override;
};

class speedResistance : public fanAnnotation {
public:
    speedResistance(quotes* series, TDC* dc, TFontPtr font, TPen* pen, int rightEdgeX);
    std::unique_ptr<annotation> clone() const override;
};

class fibonacciRetracement : public rightEdgeAnnotation {
public:
    fibonacciRetracement(quotes* series, TDC* dc, TFontPtr font, TPen* pen, int rightEdgeX);

    std::unique_ptr<annotation> clone() const override;
    // Nine labelled levels from the left anchor to the right edge, measured
    // downward from the right anchor by the trough-peak height: 0% on it,
    // 100% one full swing below, the extensions further down.
    void draw(TDC& dc) override;
};
