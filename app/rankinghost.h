#pragma once
// What a ranking needs of the window that starts it (the main dialog): the
// owner of its message boxes and progress window, a place to keep that
// progress window while it exists, and its custom-run timer (id 2, 30 s),
// armed around each custom computation; when that timer fires the host kills
// it and cancels the custom indicator's run.

class TWaitWin;
class TWindow;

class rankingHost {
public:
    virtual ~rankingHost() = default;

    virtual TWindow* rankingOwner() = 0;
    // The progress window of the ranking now running, then nullptr once it is gone.
    virtual void rankingProgress(TWaitWin* window) = 0;
    virtual void armCustomRunTimer() = 0;
    virtual void disarmCustomRunTimer() = 0;
};
