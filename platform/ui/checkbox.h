#pragma once
// TCheckBox and TRadioButton: automatic buttons with a check state. A user's
// click changes the state and notifies the parent (code 0); the program's
// SetCheck notifies nothing.

#include "platform/ui/controlcodes.h"
#include "platform/ui/control.h"

class TCheckBox : public TControl {
public:
    TCheckBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

    UINT GetCheck() const;
    void SetCheck(UINT state);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::CheckBox; }
};

class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int resourceId) : TCheckBox(parent, resourceId) {}

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::RadioButton; }
};
