#pragma once
// Point markers: a small symbol drawn centred on the current position of a
// context, in the context's own units. The chart window keeps one marker per
// shape name and lends the pointer to its series; a marker owns its pen.

#include "platform/base/gdidc.h"

class Marker {
public:
    Marker(const TPen& pen, int size) : pen_(pen), size_(size) {}
    virtual ~Marker() = default;

    void setPen(const TPen& pen) { pen_ = pen; }
    void setSize(int size) { size_ = size; }
    const TPen& pen() const { return pen_; }
    int size() const { return size_; }

    // Draws the symbol at dc's current position and leaves dc as it found it.
    void draw(TDC& dc) const;

protected:
    // The shape around (x, y), with the marker pen selected.
    virtual void drawShape(TDC& dc, int x, int y) const;
    // trunc(1.414 * size): the half extent of the diagonal shapes.
    int diagonal() const;

private:
    TPen pen_;
    int size_;
};

class crossMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class xMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class squareMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class filledSquareMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class diamondMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class filledDiamondMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class circleMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};

class filledCircleMarker : public Marker {
public:
    using Marker::Marker;
protected:
    void drawShape(TDC& dc, int x, int y) const override;
};
