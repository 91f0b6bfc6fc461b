/*
 * Runs Qt's colour and font dialogs for the two dialog classes. Each first asks harnessAnswer with
 * a hook given the starting value; a nonzero answer is returned at once and no dialog shows.
 * Otherwise the dialog runs modally over the parent's widget, or without a parent, and an accepted
 * choice is converted back into the caller's data.
 */
#include "platform/ui/commondialogs.h"

#include "platform/ui/gdiqtfont.h"
#include "platform/ui/harnessanswer.h"
#include "platform/ui/window.h"

#include <QColorDialog>
#include <QFontDialog>

#include <cmath>

namespace {

constexpr int customColorCount = 16;
// The resolution assumed for turning points into pixels.
constexpr int screenPixelsPerInch = 96;

QColor toQColor(TColor c) { return QColor(int(c.Red()), int(c.Green()), int(c.Blue())); }
TColor fromQColor(const QColor& c) { return TColor(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue())); }

// The chosen face into the starting description: what the dialog does not
// offer (escapement, orientation, character set, ...) stays as it was.
// Like the system's font dialog, it leaves the width to the face.
LOGFONT describe(const QFont& font, LOGFONT description)
{
    description.lfFaceName = font.family().toStdString();
    // Example: a 12-point font with no pixel size gives lround(12 * 96 / 72) = 16, stored as
    // lfHeight -16.
    int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                      : int(std::lround(font.pointSizeF() * screenPixelsPerInch / 72.0));
    description.lfHeight = -pixels; // a character height
    description.lfWidth = 0;        // a newly chosen face takes its own average width
    // Weight becomes one of two values: 700 for DemiBold or heavier, else 400.
    description.lfWeight = font.weight() >= QFont::DemiBold ? 700 : 400;
    description.lfItalic = font.italic() ? 1 : 0;
    description.lfUnderline = font.underline() ? 1 : 0;
    description.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return description;
}

} // namespace

int TChooseColorDialog::Execute()
{
    TColor initial = data_.Color;
    int tested = platform::harnessAnswer(
        [initial](platform::UiTestHooks& hooks) { return hooks.takeColorAnswer(initial); }, data_.Color,
        "colour dialog");
    if (tested)
        return tested;
    // The custom colours go into Qt's process-wide list before the dialog and are read back after
    // it, even on cancel; with CustColors null both loops are skipped, otherwise it must hold 16
    // colours.
    for (int i = 0; data_.CustColors && i < customColorCount; ++i)
        QColorDialog::setCustomColor(i, toQColor(data_.CustColors[i]));
    QColorDialog dialog(toQColor(data_.Color), parent_ ? parent_->GetHandle() : nullptr);
    int result = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    if (result == IDOK)
        data_.Color = fromQColor(dialog.selectedColor());
    for (int i = 0; data_.CustColors && i < customColorCount; ++i)
        data_.CustColors[i] = fromQColor(QColorDialog::customColor(i));
    return result;
}

int TChooseFontDialog::Execute()
{
    LOGFONT initial = data_.LogFont;
    int tested = platform::harnessAnswer(
        [initial](platform::UiTestHooks& hooks) { return hooks.takeFontAnswer(initial); }, data_.LogFont,
        "font dialog");
    if (tested)
        return tested;
    // The pixel size is 16 when lfHeight is 0 (12 * 96 / 72), else the magnitude of lfHeight; the
    // flag records whether lfHeight was positive.
    GdiDeviceFont device{initial, initial.lfHeight == 0 ? 12 * screenPixelsPerInch / 72 : std::abs(initial.lfHeight),
                         initial.lfHeight > 0};
    QFontDialog dialog(qtFontFor(device), parent_ ? parent_->GetHandle() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    // The choice is merged into the starting description; on cancel LogFont is left untouched.
    data_.LogFont = describe(dialog.selectedFont(), initial);
    return IDOK;
}
