#pragma once
// TSDIDecFrame: the main frame, a decorated frame without decorations whose
// only client is the main dialog.

#include "platform/ui/frame.h"

class TSDIDecFrame : public TDecoratedFrame {
public:
    // Without a client the frame makes a new main dialog its client.
    TSDIDecFrame(TWindow* parent, const std::string& title, TWindow* client = nullptr, bool trackMenuSelection = false);
};
