#pragma once
// Qt makes a widget's accessible interface the first time anything about the
// widget changes (its text set, its showing, its enabling), whether or not a
// screen reader listens: most of the cost of a window's accessibility is paid
// while it is being built. Until a screen reader starts listening, widgets get
// a stand-in that is never valid, which Qt passes over; once one listens, the
// stand-ins go and Qt makes each real interface as the reader asks for it.
// Widgets made while one listens get their real interfaces at once.

namespace platform {

// Installs the stand-ins for the application (once; later calls do nothing).
void deferAccessibleInterfaces();

} // namespace platform
