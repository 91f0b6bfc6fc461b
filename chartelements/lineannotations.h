#pragma once
// The annotations placed by clicking points anywhere in the chart: the free
// line, the horizontal line and the text label. Their clicks are window
// coordinates, used as device coordinates; the chart window also builds
// lines and labels of its own from logical points and converts them with
// toDevice.

#include "chartelements/annotation.h"

class line : public annotation {
public:
    line(TFontPtr font, TPen* pen);
    // A ready-made segment between two logical points.
    line(const TPoint& from, const TPoint& to, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    void toDevice(TDC& dc) override;
    void compute() override;
    // From the first point towards the second, to the x of the third (the
    // projection point); with two points, the segment between them.
    void draw(TDC& dc) override;
};

class HLine : public annotation {
public:
    HLine(TFontPtr font, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    void toDevice(TDC& dc) override;
    // At the first point's height, to the second point's x.
    void compute() override;
    void draw(TDC& dc) override;

private:
    void placeEnds();
};

class text : public annotation {
public:
    // The interactive label: one click, then the text.
    text(UINT textAlign, TFontPtr font);
    // A finished label at a logical point (titles and pane captions).
    text(std::string label, const TPoint& position, UINT textAlign, TFontPtr font);

    std::unique_ptr<annotation> clone() const override;
    void toDevice(TDC& dc) override;
    void compute() override;
    void draw(TDC& dc) override;
    // A label has no line: pens are ignored.
    void setPen(TPen* pen) override;
    // True once the label has its position.
    bool needsText() const override;
    // Stores the text and counts the step that completes the label.
    void setText(std::string label) override;

    const std::string& content() const { return text_; }

private:
    UINT textAlign_;
    std::string text_;
};
