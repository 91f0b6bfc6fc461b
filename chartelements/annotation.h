#pragma once
// annotation: a drawing tool the user places on the price pane with mouse
// clicks. It collects the clicks (points for the free kinds, bar indices for
// the kinds anchored to bars), holds the prompt shown before each click,
// computes its geometry once in device coordinates so that drawing only
// replays points, and reports how far it reaches vertically so that the chart
// window can widen the price axis. The chart window keeps one prototype per
// kind and clones it for every annotation the user places.
//
// Pens, fonts, the price series and the pane context are lent by the chart
// window; the annotation never deletes them. Fonts are shared, so a font the
// style pages replace stays valid for the annotations that still draw with it.

#include "platform/base/gdidc.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class quotes;

class annotation {
public:
    static constexpr int maxPoints = 100;

    virtual ~annotation() = default;

    // A new annotation of the same kind with a copy of every field; pen,
    // font, series and context are shared.
    virtual std::unique_ptr<annotation> clone() const = 0;

    // Converts the click points, taken as logical points of dc, to device points.
    virtual void toDevice(TDC& dc);
    // Builds the geometry from the clicks.
    virtual void compute();
    virtual void draw(TDC& dc);
    virtual void setPen(TPen* pen);
    // The automatic overlays: take the visible bars as the clicks.
    virtual void setRange(int first, int last);
    virtual void addPoint(int x, int y);
    virtual void addBar(int bar);
    virtual bool needsText() const;
    virtual void setText(std::string text);
    // Sets extentTop and extentBottom (logical y of the price pane); an
    // extentTop of 0 means the annotation reaches no further than the prices.
    virtual void computeExtent();

    void setFont(TFontPtr font) { font_ = std::move(font); }
    // Erases the previous prompt with 98 blanks and draws the prompt of the
    // next click at (x, y); nothing once every prompt has been used.
    void drawPrompt(TDC& dc, int x, int y) const;
    void clearPoints();

    int clicksNeeded() const { return clicksNeeded_; }
    int clicksDone() const { return clicksDone_; }
    int extentTop() const { return extentTop_; }
    int extentBottom() const { return extentBottom_; }
    // True: clicks are points (addPoint); false: bar indices (addBar).
    bool freePoints() const { return freePoints_; }
    int promptCount() const { return static_cast<int>(prompts_.size()); }

protected:
    annotation(int clicksNeeded, bool freePoints, std::vector<std::string> prompts, TFontPtr font, TPen* pen,
               quotes* series = nullptr, TDC* dc = nullptr);
    annotation(const annotation&) = default;
    annotation& operator=(const annotation&) = delete;

    // Opens a drawing: saves dc and selects the pen (when there is one).
    void beginDraw(TDC& dc) const;
    void drawSegment(TDC& dc, const TPoint& from, const TPoint& to) const;
    // The whole drawing of the one-segment kinds: pts[0] to pts[1] with the pen.
    void drawFirstSegment(TDC& dc) const;
    // The two clicked bars of a two-bar kind, ordered a < b; false when there
    // are fewer than two or both are the same bar.
    bool twoBars(int& a, int& b) const;
    // Device points joining a trough and a peak of the two clicked bars, the
    // first on the left bar; false when the bars are the same.
    bool troughAndPeak(TPoint& first, TPoint& second) const;
    // Logical y of the highest high and lowest low over the two clicked bars
    // and all between, and the x of both; false when the bars are the same.
    bool rangeOfBars(int& high, int& low, int& startX, int& endX) const;
    TPoint toDevicePoint(const TPoint& logical) const;

    std::vector<TPoint> clickPoints_;
    std::vector<std::string> prompts_;
    std::vector<int> clickBars_;
    int clicksNeeded_;
    int clicksDone_ = 0;
    int extentTop_ = 0;
    int extentBottom_ = 0;
    bool freePoints_;
    TPen* pen_;
    TFontPtr font_;
    std::array<TPoint, maxPoints> pts_{};
    quotes* series_;
    TDC* dc_; // the price pane's context
};

// The dashed pen of the middle level lines: the annotation pen's colour,
// width 1, PS_DASH (black without a pen).
TPen dashedPenLike(const TPen* pen);
