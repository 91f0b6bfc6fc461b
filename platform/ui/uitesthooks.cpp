#include "platform/ui/uitesthooks.h"

#include <cassert>
#include <iostream>

namespace platform {
namespace {
UiTestHooks* current = nullptr;
}

UiTestHooks::UiTestHooks()
{
    assert(current == nullptr && "only one UiTestHooks at a time");
    current = this;
}

UiTestHooks::~UiTestHooks() { current = nullptr; }

UiTestHooks* UiTestHooks::active() { return current; }

void UiTestHooks::onUnexpectedDialog(std::function<void(const std::string&)> handler)
{
    unexpected_ = std::move(handler);
}

std::optional<std::optional<TColor>> UiTestHooks::takeColorAnswer(TColor initial)
{
    colorsShown_.push_back(initial);
    if (colorAnswers_.empty()) {
        reportUnexpected("colour dialog");
        return std::nullopt;
    }
    auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
}

std::optional<std::optional<LOGFONT>> UiTestHooks::takeFontAnswer(const LOGFONT& initial)
{
    fontsShown_.push_back(initial);
    if (fontAnswers_.empty()) {
        reportUnexpected("font dialog");
        return std::nullopt;
    }
    auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    return answer;
}

std::function<void(TPropertySheet&)> UiTestHooks::takeSheetScript()
{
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
    if (UiTestHooks* hooks = UiTestHooks::active())
        hooks->reportUnexpected(what);
    else
        std::cerr << "unexpected " << what << " under a test harness\n";
}

} // namespace platform
