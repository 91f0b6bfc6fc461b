#pragma once
// A context that draws nothing and records every drawing call: the shape in
// logical and device coordinates together with the state in force (selected
// pen, brush and font, colours, background mode, alignment, clip). Tests read
// the geometry of chart elements from it.

#include "platform/base/gdidc.h"

#include <vector>

struct GdiRecord {
    GdiShape shape;
    GdiState state;
};

class TRecordingDC : public TDC {
public:
    using TDC::TDC;

    const std::vector<GdiRecord>& records() const { return records_; }
    // The records of one kind, in order.
    std::vector<GdiRecord> recordsOf(GdiShape::Kind kind) const;
    void clear() { records_.clear(); }

protected:
    void render(const GdiShape& shape) override { records_.push_back({shape, state()}); }

private:
    std::vector<GdiRecord> records_;
};
