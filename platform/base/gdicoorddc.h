#pragma once
// A context that converts coordinates and measures text but never draws: the
// coordinate contexts of chart panes and strips.

#include "platform/base/gdidc.h"

class TCoordinateDC : public TDC {
public:
    using TDC::TDC;

protected:
    void render(const GdiShape&) override {}
};
