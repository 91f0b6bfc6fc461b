#pragma once
// computationGuard: one computation at a time in the main dialog. Plots,
// database operations, sorts and downloads pump messages while they run, so
// a second command could start in the middle of the first and pull its
// database, portfolio or series away from under it. Each computing command
// takes a token before it starts; while one is held no other is given, and
// the dialog refuses to close.
//
//     auto token = guard.tryStart("Sort");
//     if (!token)
//         return;            // refused: the user has been told
//     ... the computation, pumping messages ...
//                            // the token's end frees the guard

#include <functional>
#include <optional>
#include <string>

class computationGuard {
public:
    // Holds the guard while it lives; moving hands it on.
    class token {
    public:
        token(token&& other) noexcept : guard_(other.guard_) { other.guard_ = nullptr; }
        token& operator=(token&&) = delete;
        token(const token&) = delete;
        ~token();

    private:
        friend class computationGuard;
        explicit token(computationGuard* guard) : guard_(guard) {}
        computationGuard* guard_;
    };

    // refused is told the name of the refused command and of the running one;
    // without it a refusal is silent.
    explicit computationGuard(std::function<void(const std::string& refused, const std::string& running)> refused = {})
        : refused_(std::move(refused))
    {
    }

    // A token for the computation named what, or nothing (after telling the
    // user) while another one runs.
    std::optional<token> tryStart(const std::string& what);
    bool busy() const { return !running_.empty(); }
    // For what cannot start now but takes no token itself (closing, a command
    // that hands on to one that does): true, after telling the user, while a
    // computation runs.
    bool refuseWhileBusy(const std::string& what) const;
    // The name of the running computation; empty when none runs.
    const std::string& running() const { return running_; }

private:
    std::function<void(const std::string&, const std::string&)> refused_;
    std::string running_;
};
