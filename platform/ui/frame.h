#pragma once
// TFrameWindow and TDecoratedFrame: a main window with a menu bar from a menu
// resource and one client window (a dialog) inside it. Commands from the menu
// and the accelerator table go to the client first, then to the frame. The
// accelerators act wherever the focus is in the frame's window, before the
// focused control sees the key, but Alt with a menu's mnemonic opens that
// menu. When the client's window is destroyed the frame closes itself. With
// shrink-to-client the frame takes its client's size.

#include "platform/ui/window.h"

class QMenuBar;
class QVBoxLayout;


constexpr unsigned wfShrinkToClient = 0x0004;

// Window styles that SetStyle understands.
constexpr UINT WS_VISIBLE = 0x10000000;
constexpr UINT WS_CAPTION = 0x00C00000;
constexpr UINT WS_SYSMENU = 0x00080000;
constexpr UINT WS_THICKFRAME = 0x00040000;
constexpr UINT WS_MINIMIZEBOX = 0x00020000;
constexpr UINT WS_MAXIMIZEBOX = 0x00010000;

class TFrameWindow : public TWindow {
public:
    // The frame adopts client as its child window.
    TFrameWindow(TWindow* parent, const std::string& title, TWindow* client = nullptr, bool shrinkToClient = false);

    TWindow* GetClientWindow() const { return client_; }
    // Builds the menu bar from menu resource menuId; false when there is none.
    bool AssignMenu(int menuId);
    // The menu bar, for TMenu; nullptr without a window or a menu.
    QWidget* GetMenu() const;
    void SetAcceleratorTable(int tableId) { acceleratorTable_ = tableId; }
    // Frame styles: the title bar shows only the buttons of the style; a
    // frame without WS_THICKFRAME keeps its size and shows no maximize button.
    void SetStyle(UINT style);
    // The big and the small icon of the frame, by icon id (platform/ui/icon.h).
    bool SetIcon(int iconId);
    bool SetIconSm(int iconId);

    // Platform internals.
    void childDestroyed(TWindow* child) override;
    // A command from the menu or an accelerator: the client first, then the frame.
    void routeCommand(int id);
    // The command the key runs, or 0 (no entry, or Alt with a menu's mnemonic).
    int acceleratorFor(int virtualKey, unsigned modifiers) const;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void SetupWindow() override;

private:
    bool opensMenu(int virtualKey, unsigned modifiers) const;
    void buildMenu();
    void enableItems(QWidget& popup);
    void applyIcons();

    TWindow* client_;
    int menuId_ = 0;
    int acceleratorTable_ = 0;
    int bigIconId_ = 0;
    int smallIconId_ = 0;
    QVBoxLayout* layout_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    bool closePosted_ = false;
};

class TDecoratedFrame : public TFrameWindow {
public:
    TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* client = nullptr, bool trackMenuSelection = false)
        : TFrameWindow(parent, title, client)
    {
        (void)trackMenuSelection; // no status bar shows command hints
    }
};
