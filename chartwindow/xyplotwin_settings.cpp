// The chart's settings files: the switches of "annot.ini" and the per-symbol
// band settings of "tickincr.ini", read at set-up and written back.

#include "chartwindow/xyplotwin.h"

#include "chartelements/plotconfignames.h"

#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"

#include <utility>

void xyPlotWin::readSettingsFiles()
{
    tellSettingsRefusal("Cannot read ", plotconfig::configFileName, configRefusal);
    std::set<std::string> overlayNames;
    for (auto& [name, box] : overlayBoxes) {
        overlayNames.insert(name);
        box->Uncheck();
    }
    annotationSwitches switches;
    if (const platform::FileRead read = loadAnnotationSwitches(annotationSwitchFileName, overlayNames, switches);
        read.wasRefused())
        tellSettingsRefusal("Cannot read ", annotationSwitchFileName, read.why());
    for (const std::string& name : switches.overlays)
        overlayBoxes[name]->Check();
    lagBox->SetCheck(switches.lag ? BF_CHECKED : BF_UNCHECKED);
    lagOn = switches.lag;
    bandReadoutBox->SetCheck(switches.bandReadout ? BF_CHECKED : BF_UNCHECKED);
    bandReadout = switches.bandReadout;

    bandSettings settings;
    if (const platform::FileRead read = loadTickIncrements(tickIncrementFileName, settings); read.wasRefused())
        tellSettingsRefusal("Cannot read ", tickIncrementFileName, read.why());
    bandIncrements = std::move(settings.increments);
    bandLineStates = std::move(settings.lineStates);
    extraStates = std::move(settings.extraStates);
}

void xyPlotWin::writeTickIncrements()
{
    if (changedBandSymbols.empty())
        return; // the file already holds what this chart read, or this chart wrote it
    // Taken before the write, so that a destruction the message lets through
    // finds nothing left to write and says nothing again.
    const std::set<std::string> changed = std::exchange(changedBandSymbols, {});
    // The box belongs to this window, which it keeps from being closed
    // (and its parents from closing it) while it waits.
    tellSettingsRefusal("Cannot write ", tickIncrementFileName,
                        mergeTickIncrements(tickIncrementFileName, {bandIncrements, bandLineStates, extraStates},
                                            changed)
                            .why());
}

void xyPlotWin::saveOverlays()
{
    annotationSwitches switches;
    for (auto& [name, box] : overlayBoxes)
        if (box->GetCheck() == BF_CHECKED)
            switches.overlays.insert(name);
    switches.lag = lagBox->GetCheck() == BF_CHECKED;
    switches.bandReadout = bandReadoutBox->GetCheck() == BF_CHECKED;
    tellSettingsRefusal("Cannot write ", annotationSwitchFileName,
                        saveAnnotationSwitches(annotationSwitchFileName, switches).why());
}

void xyPlotWin::tellSettingsRefusal(const char* cannot, const std::string& name, const std::string& why)
{
    if (chartSettingsRefusalIsNews(name, why))
        MessageBox(this, cannot + name + ": " + why + ".", "Kestrova error", MB_OK | MB_ICONWARNING);
}
