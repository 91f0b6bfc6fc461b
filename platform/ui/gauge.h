#pragma once
// TGauge: a horizontal bar that shows a value within its range, with a text
// drawn inside the bar. The title is the text's format: "%d" stands for the
// value and "%%" for a percent sign ("%d%%" reads "42%").

#include "platform/ui/control.h"

class TGauge : public TControl {
public:
    TGauge(TWindow* parent, const std::string& title, int id, int x, int y, int w, int h, bool isHorizontal = true,
           int margin = 1);

    void SetRange(int minValue, int maxValue);
    void GetRange(int& minValue, int& maxValue) const;
    // Kept within the range; the bar repaints when the value changes.
    void SetValue(int value);
    int GetValue() const { return value_; }
    // The text drawn inside the bar.
    std::string GetLabel() const;

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::Static; }
    QWidget* createWidget(QWidget* parentWidget) override;

private:
    std::string format_;
    int margin_;
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};
