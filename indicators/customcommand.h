#pragma once
// The main dialog's Custom Indicators command, and the loading of the
// definitions when the main dialog is created.

#include "indicators/customhost.h"

// The command id of "Custom Indicators..." in the Indicators menu.
constexpr int CM_CUSTOMINDICATORS = 18875;

// Reads "custom.ini" from the program directory into the host's definitions.
// A missing file leaves them as they are; so does anything that is no plain
// file, after telling the user (once, until the file is read again).
void loadCustomIndicators(customIndicatorHost& host);

// Runs the custom indicator dialog on the host's definitions. OK saves them to
// "custom.ini" (a failed save is reported and keeps the old file); Cancel
// reloads them from it. The indicator list then offers the enabled custom
// names, and the built-in indicators whose names no enabled definition takes
// over again; the custom indicator object is attached to the selected entry's
// definition, or to none.
void editCustomIndicators(customIndicatorHost& host);
