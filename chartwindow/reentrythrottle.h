#pragma once
// reentryThrottle: keeps a handler from running inside itself. A call that
// finds the handler busy is only counted, and as many of the calls that follow
// as were counted are dropped, so a burst of nested calls is paid for by the
// calls after it instead of piling up. One user-interface thread; nothing is
// locked.
//
//     if (const reentryThrottle::entry running{throttle}) {
//         ... the handler's work ...
//     }                                  // the handler is free again

class reentryThrottle {
public:
    // Holds the handler busy while it lives, when it was let in.
    class entry {
    public:
        explicit entry(reentryThrottle& throttle) : throttle_(throttle), admitted_(throttle.admit()) {}
        ~entry()
        {
            if (admitted_)
                throttle_.busy_ = false;
        }
        entry(const entry&) = delete;
        entry& operator=(const entry&) = delete;
        explicit operator bool() const { return admitted_; }

    private:
        reentryThrottle& throttle_;
        bool admitted_;
    };

    bool busy() const { return busy_; }
    int skipCount() const { return skips_; }

private:
    bool admit()
    {
        if (busy_) {
            ++skips_;
            return false;
        }
        if (skips_ > 0) {
            --skips_;
            return false;
        }
        busy_ = true;
        return true;
    }

    bool busy_ = false;
    int skips_ = 0;
};
