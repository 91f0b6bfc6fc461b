/*
 * Ties a line edit's typing rules to this object's validator and text limit, and checks the
 * validator again whenever the window is asked to close.
 */
#include "platform/ui/edit.h"

#include "platform/ui/typingfilter.h"

#include <QLineEdit>

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit) : TStatic(parent, resourceId), textLimit_(textLimit) {}

// The widget may outlive this object for a moment; its check must not.
TEdit::~TEdit() { CleanupWindow(); }

void TEdit::SetupWindow()
{
    TStatic::SetupWindow();
    // The limit is read through a lambda on every check, so a later LimitText takes effect without
    // installing the rules again.
    if (auto* line = widgetAs<QLineEdit>())
        platform::installTypingRules(*line, {[this](const std::string& text) { return acceptsTyping(text); },
                                             [this] { return std::size_t{textLimit_}; }});
}

void TEdit::CleanupWindow()
{
    if (auto* line = widgetAs<QLineEdit>())
        platform::removeTypingRules(*line);
    TStatic::CleanupWindow();
}

void TEdit::SetValidator(TValidator* validator) { validator_.reset(validator); }

void TEdit::SetReadOnly(bool readOnly)
{
    if (auto* line = widgetAs<QLineEdit>())
        line->setReadOnly(readOnly);
}

bool TEdit::acceptsTyping(const std::string& text) const
{
    // digitsOnly is the property makeEdit sets for the layout's digits-only style.
    bool digitsOnly = GetHandle() && GetHandle()->property("digitsOnly").toBool();
    for (char c : text) {
        // Characters are checked one by one: a paste of "12a" into a digits-only edit fails on the
        // 'a'.
        if (validator_ && !validator_->IsValidInput(c))
            return false;
        if (digitsOnly && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

bool TEdit::IsValid(bool reportError)
{
    // With no validator every text is valid.
    if (!validator_ || validator_->IsValid(GetText()))
        return true;
    if (reportError)
        validator_->Error(GetParent());
    return false;
}

// The base check runs first; the validator's error is shown only when that check passes.
bool TEdit::CanClose() { return TStatic::CanClose() && IsValid(true); }
