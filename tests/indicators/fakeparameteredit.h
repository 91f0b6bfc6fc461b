#pragma once
// A parameter edit that keeps its enabled state and text, for tests of what
// an indicator writes into the main dialog's parameter edits.

#include "indicators/parameteredit.h"

#include <string>

namespace kestrova::test {

class fakeParameterEdit : public parameterEdit {
public:
    bool enabled = true;
    std::string text;

    void setEnabled(bool on) override { enabled = on; }
    void setText(const std::string& value) override { text = value; }
};

// Three edits and the array an indicator receives.
struct fakeParameterEdits {
    fakeParameterEdit p1;
    fakeParameterEdit p2;
    fakeParameterEdit p3;
    parameterEdits edits() { return {&p1, &p2, &p3}; }
};

} // namespace kestrova::test
