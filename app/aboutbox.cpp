/*
 * Builds the About dialog, attaching a static child control with id 102.
 */
#include "app/aboutbox.h"

#include "platform/ui/static.h"

TAbtWin::TAbtWin(TWindow* parent, int resourceId) : TDialog(parent, resourceId), frame(new TStatic(this, 102))
{
}
