/*
 * Passes each call of the progress window to a progress view built by the UI backend for the
 * parent; the view lives as long as the object.
 */
#include "database/waitwin.h"

#include <algorithm>

TWaitWin::TWaitWin(TWindow* parent, int resId) : view_(platform::uiBackend().makeProgressView(parent, resId)) {}

TWaitWin::~TWaitWin()
{
    if (view_->isWindow())
        view_->destroy();
}

bool TWaitWin::Create()
{
    view_->create();
    view_->setPercent(0);
    return view_->isWindow();
}

bool TWaitWin::IsWindow() const { return view_->isWindow(); }

void TWaitWin::Destroy(int) { view_->destroy(); }

// For example, 130 shows as 100 and -4 shows as 0.
void TWaitWin::setPercent(int percent) { view_->setPercent(std::clamp(percent, 0, 100)); }

void TWaitWin::setMessage(const std::string& message) { view_->setMessage(message); }
