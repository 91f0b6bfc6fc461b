#pragma once
// The common colour and font dialogs. Each runs modally on Qt's dialog and
// returns IDOK with the choice in its data, or IDCANCEL. Under a test harness
// they show nothing: the answers queued with UiTestHooks answer them.

#include "platform/base/gdiobjects.h"

class TWindow;

// Font dialog flags and font types (the values are the Win32 ones).
constexpr UINT CF_SCREENFONTS = 0x00000001;
constexpr UINT CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr UINT CF_FORCEFONTEXIST = 0x00010000;
constexpr UINT SCREEN_FONTTYPE = 0x2000;

class TChooseColorDialog {
public:
    struct TData {
        UINT Flags = 0;
        TColor Color;                  // in: the starting colour; out: the choice
        TColor* CustColors = nullptr;  // sixteen custom colours, or none
    };

    TChooseColorDialog(TWindow* parent, TData& data) : parent_(parent), data_(data) {}
    int Execute();

private:
    TWindow* parent_;
    TData& data_;
};

class TChooseFontDialog {
public:
    struct TData {
        UINT Flags = 0;
        LOGFONT LogFont;  // in: the starting font (CF_INITTOLOGFONTSTRUCT); out: the choice
        UINT FontType = 0;
    };

    TChooseFontDialog(TWindow* parent, TData& data) : parent_(parent), data_(data) {}
    int Execute();

private:
    TWindow* parent_;
    TData& data_;
};
