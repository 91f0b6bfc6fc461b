#pragma once
// Test hooks of the Qt side, next to platform::TestHarness: the answers of
// the common dialogs and scripts for property sheets. One UiTestHooks object
// at a time; what it holds ends with it. While a TestHarness is active no
// modal window is ever shown: one without an answer or script is reported
// (to the handler set here, or on standard error) and answers as cancelled.

#include "platform/base/gdiobjects.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TPropertySheet;

namespace platform {

class UiTestHooks {
public:
    UiTestHooks();
    ~UiTestHooks();
    UiTestHooks(const UiTestHooks&) = delete;
    UiTestHooks& operator=(const UiTestHooks&) = delete;

    static UiTestHooks* active();

    void onUnexpectedDialog(std::function<void(const std::string& what)> handler);

    // Colour dialogs: each answer is used once, in order.
    void answerColorDialog(TColor chosen) { colorAnswers_.push_back(chosen); }
    void cancelColorDialog() { colorAnswers_.push_back(std::nullopt); }
    // The colour each colour dialog started at.
    const std::vector<TColor>& colorDialogsShown() const { return colorsShown_; }

    // Font dialogs: the description chosen, or cancel.
    void answerFontDialog(const LOGFONT& chosen) { fontAnswers_.push_back(chosen); }
    void cancelFontDialog() { fontAnswers_.push_back(std::nullopt); }
    const std::vector<LOGFONT>& fontDialogsShown() const { return fontsShown_; }

    // File dialogs: the path chosen, or cancel; each dialog's initial directory and title are recorded.
    void answerFileDialog(const std::string& path) { fileAnswers_.push_back(path); }
    void cancelFileDialog() { fileAnswers_.push_back(std::nullopt); }
    const std::vector<std::string>& fileDialogDirectories() const { return fileDirectories_; }
    const std::vector<std::string>& fileDialogTitles() const { return fileTitles_; }
    // File dialogs show on the screen and wait for the user (a test under a
    // window manager); the queued answers are not used.
    void showFileDialogs() { fileDialogsShown_ = true; }
    bool fileDialogsShown() const { return fileDialogsShown_; }

    // Input dialogs: the text entered, or cancel; each dialog's prompt is recorded.
    void answerInputDialog(const std::string& text) { inputAnswers_.push_back(text); }
    void cancelInputDialog() { inputAnswers_.push_back(std::nullopt); }
    const std::vector<std::string>& inputPrompts() const { return inputPrompts_; }

    // Documents handed to the desktop's applications, in order; a desktop
    // without applications refuses them (each is still recorded).
    void recordDocumentOpened(const std::string& path) { documentsOpened_.push_back(path); }
    const std::vector<std::string>& documentsOpened() const { return documentsOpened_; }
    void setDesktopWithoutApplications() { desktopOpens_ = false; }
    bool desktopOpensDocuments() const { return desktopOpens_; }

    // The width the screen reports while the hooks exist.
    void setScreenWidth(int pixels) { screenWidth_ = pixels; }
    std::optional<int> screenWidth() const { return screenWidth_; }
    // Another application has the keyboard (until told otherwise).
    void giveKeyboardElsewhere(bool elsewhere = true) { keyboardElsewhere_ = elsewhere; }
    bool keyboardElsewhere() const { return keyboardElsewhere_; }

    // The next property sheet run calls script with the sheet, made but not shown.
    void scriptPropertySheet(std::function<void(TPropertySheet&)> script) { sheetScripts_.push_back(std::move(script)); }

    // Used by the platform layer. An answer: nullopt when none was queued
    // (then reported), else the queued answer (itself nullopt for cancel).
    std::optional<std::optional<TColor>> takeColorAnswer(TColor initial);
    std::optional<std::optional<LOGFONT>> takeFontAnswer(const LOGFONT& initial);
    std::optional<std::optional<std::string>> takeFileAnswer(const std::string& initialDirectory,
                                                             const std::string& title);
    std::optional<std::optional<std::string>> takeInputAnswer(const std::string& prompt);
    bool hasSheetScript() const { return !sheetScripts_.empty(); }
    std::function<void(TPropertySheet&)> takeSheetScript();
    void reportUnexpected(const std::string& what);

private:
    template <class Answer, class Shown>
    std::optional<Answer> take(std::deque<Answer>& answers, std::vector<Shown>& shown, const Shown& what,
                               const char* kind);

    std::function<void(const std::string&)> unexpected_;
    std::deque<std::optional<TColor>> colorAnswers_;
    std::vector<TColor> colorsShown_;
    std::deque<std::optional<LOGFONT>> fontAnswers_;
    std::vector<LOGFONT> fontsShown_;
    std::deque<std::function<void(TPropertySheet&)>> sheetScripts_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<std::string> fileDirectories_;
    std::vector<std::string> fileTitles_;
    bool fileDialogsShown_ = false;
    bool desktopOpens_ = true;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::vector<std::string> inputPrompts_;
    std::vector<std::string> documentsOpened_;
    std::optional<int> screenWidth_;
    bool keyboardElsewhere_ = false;
};

// Reports a modal window that the running test did not prepare for.
void reportUnexpectedDialog(const std::string& what);

} // namespace platform
