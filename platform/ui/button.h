#pragma once
// TButton: a push button; a click sends its id to the parent as a command.

#include "platform/ui/control.h"

class TButton : public TControl {
public:
    TButton(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}
    TButton(TWindow* parent, int id, const std::string& text, int x, int y, int w, int h)
        : TControl(parent, id, text, x, y, w, h)
    {
    }

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::PushButton; }
};
