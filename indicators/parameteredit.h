#pragma once
// One of the main dialog's three parameter edits, as an indicator sees it: it
// can enable or disable the edit and write a default into it. The main dialog
// lends the engine its edits through this interface, so the engine needs no
// window system.

#include <array>
#include <string>

class parameterEdit {
public:
    virtual ~parameterEdit() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setText(const std::string& text) = 0; // no effect while the edit has no window
};

// The edits of p1, p2 and p3; an entry may be null.
using parameterEdits = std::array<parameterEdit*, 3>;
