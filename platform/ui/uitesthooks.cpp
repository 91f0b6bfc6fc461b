/*
 * Keeps the one live UiTestHooks in a file-local pointer, which the constructor sets and the
 * destructor clears, so the platform layer reaches it through active(). Each take call records
 * what the dialog started with and then hands out the oldest queued answer. An empty queue is
 * reported to the handler set by onUnexpectedDialog, or else on standard error, and the caller
 * gets nullopt.
 */
#include "platform/ui/uitesthooks.h"

#include <cassert>
#include <iostream>

namespace platform {
namespace {
UiTestHooks* current = nullptr;
}

UiTestHooks::UiTestHooks()
{
    // Only one object at a time, because a second would overwrite the pointer the first one set.
    assert(current == nullptr && "only one UiTestHooks at a time");
    current = this;
}

UiTestHooks::~UiTestHooks() { current = nullptr; }

UiTestHooks* UiTestHooks::active() { return current; }

void UiTestHooks::onUnexpectedDialog(std::function<void(const std::string&)> handler)
{
    unexpected_ = std::move(handler);
}

// Records what the dialog showed and takes the next queued answer; an empty
// queue is reported.
template <class Answer, class Shown>
std::optional<Answer> UiTestHooks::take(std::deque<Answer>& answers, std::vector<Shown>& shown, const Shown& what,
                                        const char* kind)
{
    // The value is recorded even when no answer is queued, so a test can still check what an
    // unexpected dialog started with.
    shown.push_back(what);
    if (answers.empty()) {
        reportUnexpected(kind);
        return std::nullopt;
    }
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::optional<TColor>> UiTestHooks::takeColorAnswer(TColor initial)
{
    return take(colorAnswers_, colorsShown_, initial, "colour dialog");
}

std::optional<std::optional<LOGFONT>> UiTestHooks::takeFontAnswer(const LOGFONT& initial)
{
    return take(fontAnswers_, fontsShown_, initial, "font dialog");
}

std::optional<std::optional<std::string>> UiTestHooks::takeFileAnswer(const std::string& initialDirectory,
                                                                       const std::string& title)
{
    // The title goes in its own list and take records the directory, so both lists grow by one for
    // each file dialog.
    fileTitles_.push_back(title);
    return take(fileAnswers_, fileDirectories_, initialDirectory, "file dialog");
}

std::optional<std::optional<std::string>> UiTestHooks::takeInputAnswer(const std::string& prompt)
{
    return take(inputAnswers_, inputPrompts_, prompt, "input dialog");
}

std::function<void(TPropertySheet&)> UiTestHooks::takeSheetScript()
{
    // Call this only while hasSheetScript() is true, because the front of the queue is taken
    // without a check.
    auto script = std::move(sheetScripts_.front());
    sheetScripts_.pop_front();
    return script;
}

void UiTestHooks::reportUnexpected(const std::string& what)
{
    if (unexpected_)
        unexpected_(what);
    else
        std::cerr << "unexpected " << what << " under a test harness\n";
}

void reportUnexpectedDialog(const std::string& what)
{
    // This also works when no hooks object is alive, in which case the report goes to standard
    // error.
    if (UiTestHooks* hooks = UiTestHooks::active())
        hooks->reportUnexpected(what);
    else
        std::cerr << "unexpected " << what << " under a test harness\n";
}

} // namespace platform
