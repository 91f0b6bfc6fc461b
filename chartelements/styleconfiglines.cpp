/*
 * Holds and stores the line styles of a chart: the constructor takes every map and both
 * backgrounds, `writeLineOptions` writes them under the line section title, and `readLineOptions`
 * reads them back in the same order. Writing and reading must list the fields in one order, or a
 * file written by one is misread by the other.
 */
#include "chartelements/styleconfiglines.h"

#include "chartelements/configsections.h"
#include "chartelements/plotconfignames.h"

#include <utility>

lineConfig::lineConfig(ColorMap screenColors, ColorMap printColors, PenStyleMap screenStyles, PenStyleMap printStyles,
                       WidthMap screenWidths, WidthMap printWidths, TColor screenBackground, TColor printBackground)
    : StyleColors(std::move(screenColors), std::move(printColors)), screenStyles_(std::move(screenStyles)),
      printStyles_(std::move(printStyles)),
      screenWidths_(std::move(screenWidths)), printWidths_(std::move(printWidths)),
      screenBackground_(screenBackground), printBackground_(printBackground)
{
}

// The order here is the order `readLineOptions` expects: six lists, then the screen background,
// then the print background.
void lineConfig::writeLineOptions(std::ostream& out) const
{
    using namespace configsection;
    writeTitle(out, plotconfig::lineSectionTitle);
    writeList(out, screenColors_);
    writeList(out, printColors_);
    writeList(out, screenStyles_);
    writeList(out, printStyles_);
    writeList(out, screenWidths_);
    writeList(out, printWidths_);
    writeColor(out, screenBackground_);
    writeColor(out, printBackground_);
}

bool lineConfig::readLineOptions(std::istream& in)
{
    using namespace configsection;
    if (!findTitle(in, plotconfig::lineSectionTitle))
        return false;
    // The `||` chain stops at the first list that fails. Lists read before it keep their new
    // entries, and the backgrounds stay as they were.
    if (!readList(in, screenColors_) || !readList(in, printColors_) || !readList(in, screenStyles_) ||
        !readList(in, printStyles_) || !readList(in, screenWidths_) || !readList(in, printWidths_))
        return false;
    // Each background is read into a temporary and copied only on success, so a failed read leaves
    // that background unchanged.
    TColor background;
    if (!readColor(in, background))
        return false;
    screenBackground_ = background;
    if (!readColor(in, background))
        return false;
    printBackground_ = background;
    return true;
}
