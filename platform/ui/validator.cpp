/*
 * Builds a 256-entry set of allowed byte values from a character list with ranges, and checks
 * single characters and whole texts against it. Error shows a warning box whose caption is the
 * application's name, or empty when there is no application.
 */
#include "platform/ui/validator.h"

#include "platform/base/uiservices.h"
#include "platform/ui/application.h"

void TValidator::Error(TWindow* owner) const
{
    TApplication* app = TApplication::instance();
    MessageBox(owner, "Invalid character in input", app ? app->GetName() : "", MB_OK | MB_ICONEXCLAMATION);
}

TFilterValidator::TFilterValidator(const std::string& validChars)
{
    for (std::size_t i = 0; i < validChars.size(); ++i) {
        auto from = static_cast<unsigned char>(validChars[i]);
        // A '-' with a character on each side makes a range, so "0-9." sets '0' to '9' and then
        // '.'. A '-' at either end, as in "a-", stays a literal, and a reversed range such as
        // "9-0" sets nothing.
        if (i + 2 < validChars.size() && validChars[i + 1] == '-') {
            auto to = static_cast<unsigned char>(validChars[i + 2]);
            for (unsigned c = from; c <= to; ++c)
                allowed_.set(c);
            i += 2;
        } else {
            allowed_.set(from);
        }
    }
}

bool TFilterValidator::IsValidInput(char c) const { return allowed_.test(static_cast<unsigned char>(c)); }

bool TFilterValidator::IsValid(const std::string& text) const
{
    for (char c : text)
        if (!IsValidInput(c))
            return false;
    return true;
}
