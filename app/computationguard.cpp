// The one-computation-at-a-time guard of the main dialog.

#include "app/computationguard.h"

computationGuard::token::~token()
{
    if (guard_)
        guard_->running_.clear();
}

std::optional<computationGuard::token> computationGuard::tryStart(const std::string& what)
{
    if (busy()) {
        if (refused_)
            refused_(what, running_);
        return std::nullopt;
    }
    running_ = what.empty() ? std::string("computation") : what;
    return token(this);
}
