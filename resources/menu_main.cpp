// Menu 100 and accelerator table 100 of the main frame.

#include "resources/commandids.h"

#include "platform/base/menuresource.h"
#include "platform/base/wintypes.h"

namespace {
using platform::menuItem;
using platform::menuPopup;
using platform::menuSeparator;

// Given as the third menuItem argument to the three Indexing choices and to every indicator item,
// and to no other item.
constexpr bool checked = true;

// Registers menu 100 with four popups, File, Portfolios, Indicators and Help, and with Indexing
// nested in File. An ampersand marks the mnemonic letter. "Alway&s Ask" takes s because A and N
// already belong to the two items above it. The text after the tab in "E&xit" is shown only as a
// shortcut hint, because the accelerator table below has no Alt+F4 entry. Indicator items carry
// bare numeric ids instead of cmd constants. The two indicator popups are split by name, not by
// id, so the 15 items of A-M and the 21 of N-Z each mix id ranges.
const platform::MenuResourceRegistration mainMenu({
    100,
    {
        menuPopup("&File",
                  {
                      menuItem("&New", cmd::newDatabase),
                      menuItem("&Open...", cmd::openDatabase),
                      menuSeparator(),
                      menuItem("&Update from File", cmd::updateFromFile),
                      menuItem("Get &History", cmd::getHistory),
                      menuPopup("&Indexing",
                                {
                                    menuItem("&Always Index", cmd::indexAlways, checked),
                                    menuItem("&Never Index", cmd::indexNever, checked),
                                    menuItem("Alway&s Ask", cmd::indexAsk, checked),
                                }),
                      menuSeparator(),
                      menuItem("Set &Default", cmd::setDefault),
                      menuSeparator(),
                      menuItem("Sort Database", cmd::sortDatabase),
                      menuSeparator(),
                      menuItem("E&xit\tAlt+F4", cmd::exit),
                  }),
        menuPopup("&Portfolios",
                  {
                      menuItem("&Portfolio Update", cmd::portfolioUpdate),
                      menuItem("&Create Portfolio", cmd::createPortfolio),
                  }),
        menuPopup("&Indicators",
                  {
                      menuItem("Custom Indicators...", cmd::customIndicators),
                      menuPopup("Indicators &A-M",
                                {
                                    menuItem("Accumulated Swing Index", 18908, checked),
                                    menuItem("Accumulation/Distribution", 18904, checked),
                                    menuItem("ADXR", 18903, checked),
                                    menuItem("Average True Range", 11866, checked),
                                    menuItem("Chaikin Oscillator", 18902, checked),
                                    menuItem("Chaikin's Volatility", 18901, checked),
                                    menuItem("Commodity Channel Index", 18900, checked),
                                    menuItem("Detrended Price Oscillator", 18899, checked),
                                    menuItem("Directional Movement", 18898, checked),
                                    menuItem("Ease of Movement", 18897, checked),
                                    menuItem("MACD", 18896, checked),
                                    menuItem("Mass Index", 18895, checked),
                                    menuItem("Momentum", 18894, checked),
                                    menuItem("Money Flow Index", 18893, checked),
                                    menuItem("Moving Average", 18892, checked),
                                }),
                      menuPopup("Indicators &N-Z",
                                {
                                    menuItem("Negative Volume Index", 18907, checked),
                                    menuItem("On Balance Volume", 18890, checked),
                                    menuItem("Parabolic SAR", 18889, checked),
                                    menuItem("Percent ATR", 11869, checked),
                                    menuItem("Percent Standard Deviation", 11867, checked),
                                    menuItem("Performance Index", 18888, checked),
                                    menuItem("Positive Volume Index", 18887, checked),
                                    menuItem("Price Oscillator", 18886, checked),
                                    menuItem("Price Rate of Change", 18885, checked),
                                    menuItem("Price Volume Trend", 18884, checked),
                                    menuItem("Relative Strength Index", 18883, checked),
                                    menuItem("Standard Deviation", 11868, checked),
                                    menuItem("Stochastic Oscillator", 18882, checked),
                                    menuItem("TRIX", 18881, checked),
                                    menuItem("Vertical Horizontal Filter", 18880, checked),
                                    menuItem("Volatility SAR", 18879, checked),
                                    menuItem("Volume", 18878, checked),
                                    menuItem("Volume Oscillator", 18906, checked),
                                    menuItem("Volume Rate of Change", 18877, checked),
                                    menuItem("Williams' A/D", 18905, checked),
                                    menuItem("Williams' %R", 18876, checked),
                                }),
                  }),
        menuPopup("&Help",
                  {
                      menuItem("&Contents", cmd::helpContents),
                      menuItem("&About...", cmd::about),
                  }),
    },
});

// Key code of Insert, used by Ctrl+Insert (copy) and Shift+Insert (paste). VK_DELETE, VK_BACK and
// VK_F3 come from the headers included above.
constexpr int VK_INSERT = 0x2D;
// Each accelerator entry is key, modifier flags, command. A modifier of 0 means the key alone, as
// for F3. These short names keep the table to one line per entry.
constexpr unsigned shift = platform::FSHIFT;
constexpr unsigned ctrl = platform::FCONTROL;
// The table opens with the older clipboard keys: Shift+Delete cut, Ctrl+Insert copy, Shift+Insert
// paste, Ctrl+Delete clear and Alt+Backspace undo. The letter entries name keys by their
// upper-case character.
constexpr unsigned alt = platform::FALT;

// The first matching entry wins. Keys bound without a handler (F3, Alt+A,
// Alt+G, Alt+S, ...) are consumed and do nothing. Alt+P and Alt+H are the
// mnemonics of the "&Portfolios" and "&Help" menus, which they open instead.
const platform::AcceleratorTableRegistration mainAccelerators({
    100,
    {
        {VK_DELETE, shift, cmd::editCut},
        {VK_INSERT, ctrl, cmd::editCopy},
        {VK_INSERT, shift, cmd::editPaste},
        {VK_DELETE, ctrl, cmd::editClear},
        {VK_BACK, alt, cmd::editUndo},
        {VK_F3, 0, 24353},
        {'U', alt, cmd::updateFromFile},
        {'O', alt, cmd::openDatabase},
        {'N', alt, cmd::newDatabase},
        {'D', alt, cmd::setDefault},
        {'A', alt, 24334},
        {'G', alt, 18874},
        {'P', alt, cmd::customIndicators},
        {'S', alt, 11847},
        {'M', alt, 11848},
        {'R', alt, 11851},
        {'C', alt, 11858},
        {'L', alt, 11861},
        {'H', alt, cmd::getHistory},
    },
});

} // namespace
