#pragma once
// The arc: a ready-made annotation that draws one elliptic arc with the
// annotation pen, given its bounding box and the points whose rays from the
// box centre start and end it. It takes no clicks; its points are device
// points, or logical points of a pane converted with toDevice.

#include "chartelements/annotation.h"

class arc : public annotation {
public:
    arc(const TRect& box, const TPoint& start, const TPoint& end, TPen* pen);

    std::unique_ptr<annotation> clone() const override;
    // Converts the given points, as logical points of dc; converting again
    // starts from the given points, never from an earlier result.
    void toDevice(TDC& dc) override;
    // Takes the given points as device points.
    void compute() override;
    // Counter-clockwise, as seen on the device, from the start ray to the end ray.
    void draw(TDC& dc) override;
};
