#pragma once
// Validators of edit controls. TFilterValidator accepts only the characters of
// its set, written as single characters and ranges ("0-9", "0-9.", ".0-9"):
// typing any other character is refused, and a text holding one is invalid.

#include <bitset>
#include <string>

class TWindow;

class TValidator {
public:
    virtual ~TValidator() = default;
    // May c be typed?
    virtual bool IsValidInput(char c) const = 0;
    // Is the whole text acceptable?
    virtual bool IsValid(const std::string& text) const = 0;
    // Tells the user that the text is not acceptable.
    virtual void Error(TWindow* owner) const;
};

class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const std::string& validChars);
    bool IsValidInput(char c) const override;
    bool IsValid(const std::string& text) const override;

private:
    std::bitset<256> allowed_;
};
