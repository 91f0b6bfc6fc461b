#pragma once
// What a screen reader finds in a list box (listboxwidget.h): a list whose
// children are its items, each with its text, place and states; a reader may
// select an item, which counts as the user's selection. The list tells a
// listening reader of its changes; with none listening, telling costs nothing.

namespace platform {

class ListBoxWidget;

// Installs the interfaces' factory (once; later calls do nothing). Installed
// before the stand-ins of deferredaccessibility.h, which are asked first.
void installListBoxAccessibility();

void announceListChanged(ListBoxWidget* list);
// Row is now selected and before no longer is (-1: none).
void announceSelection(ListBoxWidget* list, int row, int before);
// Row became current while the list has the keyboard focus.
void announceFocus(ListBoxWidget* list, int row);

} // namespace platform
