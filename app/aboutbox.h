#pragma once
// TAbtWin: the About box (dialog 6): the product's name and version in a
// frame, and OK.

#include "platform/ui/dialog.h"

class TStatic;

constexpr int aboutDialogId = 6;

class TAbtWin : public TDialog {
public:
    TAbtWin(TWindow* parent, int resourceId = aboutDialogId);

private:
    TStatic* frame; // a child window object: the dialog deletes it
};
