#pragma once
// What a screen reader finds in a combo box of a layout (listwidgets.h): Qt's
// own interface on Linux names a combo box by its content; this one names it
// by its accessible name (its caption, controlcaption.h) and keeps the content
// as its value, its list and edit field as its children.

namespace platform {

// Installs the interfaces' factory (once; later calls do nothing). Installed
// before the stand-ins of deferredaccessibility.h, which are asked first.
void installComboBoxAccessibility();

} // namespace platform
