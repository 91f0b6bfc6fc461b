// The one-computation-at-a-time guard of the main dialog.

#include "app/computationguard.h"

computationGuard::token::~token()
{
    // A moved-from token holds a null guard, so only the last holder frees the guard.
    if (guard_)
        guard_->running_.clear();
}

bool computationGuard::refuseWhileBusy(const std::string& what) const
{
    if (busy() && refused_)
        refused_(what, running_);
    return busy();
}

std::optional<computationGuard::token> computationGuard::tryStart(const std::string& what)
{
    if (refuseWhileBusy(what))
        return std::nullopt;
    // An empty name is replaced, because an empty running_ would read as not busy.
    running_ = what.empty() ? std::string("computation") : what;
    return token(this);
}
