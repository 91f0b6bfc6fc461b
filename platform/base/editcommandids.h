#pragma once
// The command ids of the framework's edit commands (the Win32 values), shared
// by menus and accelerator tables and the user interface that runs them.

constexpr int CM_EDITUNDO = 24321;
constexpr int CM_EDITCUT = 24322;
constexpr int CM_EDITCOPY = 24323;
constexpr int CM_EDITPASTE = 24324;
constexpr int CM_EDITDELETE = 24325;
constexpr int CM_EDITCLEAR = 24326;
