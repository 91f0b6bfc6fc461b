#pragma once
// TComboBox: a combo box, simple, drop-down or drop-down list as its layout
// says, with the list operations of TListBox (sorted lists, searches,
// selection). The text limit applies to what the user types into the edit
// field. A user's pick notifies CBN_SELCHANGE, typing CBN_EDITCHANGE; the
// program's changes notify nothing.

#include "platform/ui/listbox.h"

class TComboBox : public TListBox {
public:
    TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0);
    ~TComboBox() override;

    // The edit field (for a drop-down list: the selected item's text).
    std::string GetText() const { return GetWindowText(); }
    void SetText(const std::string& text);
    int GetTextLen() const { return static_cast<int>(GetText().size()); }
    void Clear() { SetText({}); }
    void SetTextLimit(UINT textLimit) { textLimit_ = textLimit; }
    UINT GetTextLimit() const { return textLimit_; }

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    platform::ControlKind kind() const override { return platform::ControlKind::ComboBox; }

private:
    UINT textLimit_;
};
