/*
 * Holds and stores the marker styles of a chart. `writeMarkerOptions` writes the six maps under
 * the marker section title, and `readMarkerOptions` reads them back in the same order. Unlike the
 * line section, this section has no background.
 */
#include "chartelements/styleconfigmarkers.h"

#include "chartelements/configsections.h"
#include "chartelements/plotconfignames.h"

#include <utility>

markerConfig::markerConfig(ColorMap screenColors, ColorMap printColors, MarkerNameMap screenStyles,
                           MarkerNameMap printStyles, WidthMap screenSizes, WidthMap printSizes)
    : StyleColors(std::move(screenColors), std::move(printColors)), screenStyles_(std::move(screenStyles)),
      printStyles_(std::move(printStyles)),
      screenSizes_(std::move(screenSizes)), printSizes_(std::move(printSizes))
{
}

void markerConfig::writeMarkerOptions(std::ostream& out) const
{
    using namespace configsection;
    writeTitle(out, plotconfig::markerSectionTitle);
    writeList(out, screenColors_);
    writeList(out, printColors_);
    writeList(out, screenStyles_);
    writeList(out, printStyles_);
    writeList(out, screenSizes_);
    writeList(out, printSizes_);
}

bool markerConfig::readMarkerOptions(std::istream& in)
{
    using namespace configsection;
    if (!findTitle(in, plotconfig::markerSectionTitle))
        return false;
    // The `&&` chain stops at the first list that fails. Lists read before it keep their new
    // entries, and the later lists stay as they were.
    return readList(in, screenColors_) && readList(in, printColors_) && readList(in, screenStyles_) &&
           readList(in, printStyles_) && readList(in, screenSizes_) && readList(in, printSizes_);
}
