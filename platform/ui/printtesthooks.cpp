/*
 * Keeps the single live PrintTestHooks in a file-level pointer, which TPrinter reaches through
 * active(), and hands out its queued answers one per dialog.
 */
#include "platform/ui/printtesthooks.h"

#include "platform/ui/uitesthooks.h"

#include <cassert>
#include <utility>

namespace platform {
namespace {
PrintTestHooks* current = nullptr;
}

PrintTestHooks::PrintTestHooks()
{
    assert(current == nullptr && "only one PrintTestHooks at a time");
    current = this;
}

PrintTestHooks::~PrintTestHooks() { current = nullptr; }

PrintTestHooks* PrintTestHooks::active() { return current; }

std::optional<std::optional<PrintTarget>> PrintTestHooks::takeAnswer(const PrintDialogInfo& offered)
{
    // The offer is recorded, and the whileOpen action is run once and then dropped, even when no
    // answer is queued.
    shown_.push_back(offered);
    if (auto action = std::exchange(whileOpen_, nullptr))
        action();
    if (answers_.empty()) {
        reportUnexpectedDialog("print dialog");
        return std::nullopt;
    }
    std::optional<PrintTarget> answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace platform
