#pragma once
// The command ids of the main frame's menu and accelerators: the menu data
// and the handlers that answer them both name them from here.

#include "platform/base/editcommandids.h"

namespace cmd {
// File menu.
constexpr int newDatabase = 24331;
constexpr int openDatabase = 24332;
constexpr int updateFromFile = 11842;
constexpr int getHistory = 11863;
constexpr int indexAlways = 11854;
constexpr int indexNever = 11855;
constexpr int indexAsk = 11856;
constexpr int setDefault = 11843;
constexpr int sortDatabase = 11862;
constexpr int exit = 24310;
// Portfolios menu.
constexpr int portfolioUpdate = 11857;
constexpr int createPortfolio = 11860;
// Indicators menu (its indicator items carry ids of their own, listed in the menu data).
constexpr int customIndicators = 18875;
// Help menu.
constexpr int helpContents = 11852;
constexpr int about = 2009;
// The edit commands of the focused edit box.
constexpr int editUndo = CM_EDITUNDO;
constexpr int editCut = CM_EDITCUT;
constexpr int editCopy = CM_EDITCOPY;
constexpr int editPaste = CM_EDITPASTE;
constexpr int editDelete = CM_EDITDELETE;
constexpr int editClear = CM_EDITCLEAR;
} // namespace cmd
