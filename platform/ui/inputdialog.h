#pragma once
// TInputDialog: asks for one line of text. The buffer holds the starting text
// and, after IDOK, the text entered, at most bufferSize - 1 bytes (cut between
// two characters, as the edit's typing rules cut what arrives). Under
// a test harness the answers queued in UiTestHooks answer.

#include <string>

class TWindow;

class TInputDialog {
public:
    TInputDialog(TWindow* parent, const std::string& title, const std::string& prompt, std::string& buffer,
                 int bufferSize)
        : parent_(parent), title_(title), prompt_(prompt), buffer_(buffer), bufferSize_(bufferSize)
    {
    }
    int Execute();

private:
    TWindow* parent_;
    std::string title_;
    std::string prompt_;
    std::string& buffer_;
    int bufferSize_;
};
