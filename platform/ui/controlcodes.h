#pragma once
// Notification codes that controls send their parent with their id, as in
// Win32: a click (and a command) is code 0.

#include "platform/base/wintypes.h"

constexpr int BN_CLICKED = 0;
constexpr int STN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_EDITCHANGE = 5;
constexpr int EN_CHANGE = 0x0300;
constexpr int TB_ENDTRACK = 8; // a trackbar's thumb was released or moved by a key

// Returned by list and combo box operations that find nothing or fail.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

// Check states of check boxes and radio buttons.
constexpr UINT BF_UNCHECKED = 0;
constexpr UINT BF_CHECKED = 1;
constexpr UINT BF_GRAYED = 2;
