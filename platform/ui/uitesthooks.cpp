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
