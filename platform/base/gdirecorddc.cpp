/*
 * Copies out the recorded calls whose shape is of one kind, keeping their recorded order.
 */
#include "platform/base/gdirecorddc.h"

std::vector<GdiRecord> TRecordingDC::recordsOf(GdiShape::Kind kind) const
{
    std::vector<GdiRecord> result;
    for (const GdiRecord& r : records_)
        if (r.shape.kind == kind)
            result.push_back(r);
    return result;
}
