#pragma once
// TEdit: a one-line edit control. Its text limit (in bytes) and its
// validator apply to what the user types, pastes or drops, never to text the
// program sets: a longer text set by the program stays whole. An edit whose text its validator refuses keeps its
// window from closing (CanClose reports it and answers false).

#include "platform/ui/static.h"
#include "platform/ui/validator.h"

#include <memory>

class TEdit : public TStatic {
public:
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0);
    ~TEdit() override;

    void LimitText(UINT textLimit) { textLimit_ = textLimit; }
    UINT GetTextLimit() const { return textLimit_; }
    // Takes ownership.
    void SetValidator(TValidator* validator);
    TValidator* GetValidator() const { return validator_.get(); }
    bool IsValid(bool reportError = false);
    void SetReadOnly(bool readOnly);
    void Clear() { SetText({}); }
    int GetTextLen() const { return static_cast<int>(GetText().size()); }

    bool CanClose() override;

    // Platform internals: may the user put text into the edit (the limit aside)?
    bool acceptsTyping(const std::string& text) const;

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    platform::ControlKind kind() const override { return platform::ControlKind::Edit; }

private:
    UINT textLimit_;
    std::unique_ptr<TValidator> validator_;
};
