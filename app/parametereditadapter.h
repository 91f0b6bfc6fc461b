#pragma once
// Lends one of the main dialog's parameter edits to the indicator engine,
// which sees it only as a parameterEdit.

#include "indicators/parameteredit.h"
#include "platform/ui/edit.h"

class editParameterAdapter : public parameterEdit {
public:
    explicit editParameterAdapter(TEdit* edit) : edit_(edit) {}
    void setEnabled(bool enabled) override
    {
        if (edit_->IsWindow())
            edit_->EnableWindow(enabled);
    }
    void setText(const std::string& text) override
    {
        if (edit_->IsWindow())
            edit_->SetText(text);
    }

private:
    TEdit* edit_;
};
