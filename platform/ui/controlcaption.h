#pragma once
// The names a screen reader speaks for the layout controls that show no text
// of their own: an edit, a combo box, a list box or a progress bar is named by
// the static caption beside it, and a slider by its own layout text. A name
// follows its caption's text when the program changes that text, and is empty
// while the caption is blank or hidden apart from its control: a reader hears
// only what is shown.

#include "platform/base/dialogresource.h"
#include "platform/ui/dialoglayout.h"

#include <QString>

class QWidget;

namespace platform {

// The index in layout.controls of the control whose text names control index,
// or -1. The caption is a static text on the control's row (the nearest on its
// left, else the nearest on its right; on a list's left, one level with its
// upper half or just above its top counts), else the nearest static text above
// it, close by, with no other control between them and inside the same group
// box; else the innermost group box round the control.
int captionIndex(const DialogResource& layout, size_t index);

// A caption's text as a name: mnemonic marks taken out ("&&" stays one "&"),
// blanks and a closing ":" dropped at the end.
QString nameFromCaption(const QString& caption);

// Gives each control of the layout without a text of its own the name of its
// caption; controls holds the layout's widgets in its order.
void nameLayoutControls(const DialogResource& layout, const LayoutControls& controls);

// A caption's text (a static's or a group box's) is now another, or it was
// hidden or shown: the controls it names take the name it now shows.
void captionTextChanged(QWidget& caption);

} // namespace platform
