/*
 * Builds the main frame and gives it a new main dialog as client when none is passed.
 */
#include "app/mainframe.h"

#include "app/maindialog.h"

TSDIDecFrame::TSDIDecFrame(TWindow* parent, const std::string& title, TWindow* client, bool trackMenuSelection)
    : TDecoratedFrame(parent, title, client ? client : new TQuorvelDlgClient(nullptr), trackMenuSelection)
{
}
