/*
 * TStatic is a text control whose text is TControl's window text, with a text limit kept beside
 * it.
 */
#pragma once
// TStatic: a text control.

#include "platform/ui/control.h"

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0) : TControl(parent, resourceId), textLimit_(textLimit) {}
    TStatic(TWindow* parent, int id, const std::string& title, int x, int y, int w, int h, UINT textLimit = 0)
        : TControl(parent, id, title, x, y, w, h), textLimit_(textLimit)
    {
    }

    std::string GetText() const { return GetWindowText(); }
    void SetText(const std::string& text) { SetWindowText(text); }
    UINT GetTextLimit() const { return textLimit_; }

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::Static; }

private:
    // Only stored and read back through GetTextLimit; zero unless a constructor is given one.
    UINT textLimit_;
};
