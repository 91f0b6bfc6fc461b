#pragma once
// THSlider: a horizontal trackbar. When the user lets go of the thumb, or
// moves it with a key or a click beside it, the parent gets TB_ENDTRACK with
// the slider's id; the program's SetPosition notifies nothing.

#include "platform/ui/controlcodes.h"
#include "platform/ui/control.h"

class THSlider : public TControl {
public:
    THSlider(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

    void SetRange(int minValue, int maxValue, bool redraw = true);
    void GetRange(int& minValue, int& maxValue) const;
    // A tick every ticGap steps; with snap the thumb stops only at ticks.
    void SetRuler(int ticGap, bool snap = false);
    // Kept within the range.
    void SetPosition(int position);
    int GetPosition() const;

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::Slider; }
};
