// The indicator box: parameters, captions and sort controls of the selected
// indicator; the time-out of a custom indicator run; a chart's symbol switch.

#include "app/maindialog.h"

#include "platform/base/linereader.h"

#include "chartwindow/xyplotwin.h"
#include "resources/commandids.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/static.h"

void TQuorvelDlgClient::indicatorChanged()
{
    if (indicatorBox->GetSelIndex() < 0)
        return;
    const std::string name = indicatorBox->GetSelString();
    TEdit* edits[] = {parameterEdit1, parameterEdit2, parameterEdit3};
    TStatic* labels[] = {parameterLabel1, parameterLabel2, parameterLabel3};

    // "None", and a name that has no indicator object, use no parameters.
    plotType* object = name == "None" ? nullptr : indicatorObject(name);
    if (object == &customInstance) {
        customInstance.attachParms(findCustomIndicator(customDefinitions, name));
        customInstance.setDefaultParameters(parameterEditList());
    }
    std::array<int, 3> p{};
    std::array<std::string, 3> captions;
    if (object) {
        object->enableParameterFields(parameterEditList());
        p = object->getParameters();
        object->parameterLabels(captions);
    } else {
        for (TEdit* edit : edits)
            edit->EnableWindow(false);
    }

    indicatorSortable = object && object->isSortable();
    sortButton->EnableWindow(indicatorSortable);
    ascendingCheck->EnableWindow(indicatorSortable);
    if (frameMenu)
        frameMenu->EnableMenuItem(cmd::sortDatabase, MF_BYCOMMAND | (indicatorSortable ? MF_ENABLED : MF_GRAYED));

    if (!object) {
        for (TStatic* label : labels)
            label->SetText({});
        return;
    }
    for (int i = 0; i < 3; ++i) {
        edits[i]->SetText(std::to_string(p[i]));
        labels[i]->SetText(captions[i]);
    }
}

// The object of the indicator box's selection; nullptr for "None" and for a
// name without an indicator object.
plotType* TQuorvelDlgClient::selectedIndicatorObject()
{
    const std::string name = indicatorBox->GetSelString().substr(0, 49);
    return name == "None" ? nullptr : indicatorObject(name);
}

void TQuorvelDlgClient::restoreDefaults()
{
    if (plotType* object = selectedIndicatorObject())
        object->setDefaultParameters(parameterEditList());
}

void TQuorvelDlgClient::setValues()
{
    if (plotType* object = selectedIndicatorObject())
        object->setParameters(readEditInt(*parameterEdit1), readEditInt(*parameterEdit2),
                              readEditInt(*parameterEdit3));
}

// An Indicators menu item: its check mark says whether the indicator box offers it.
void TQuorvelDlgClient::toggleIndicator(int id)
{
    if (!frameMenu)
        return;
    const UINT state = frameMenu->GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND);
    if (state == MENU_ITEM_NONE)
        return;
    const std::string text = stripBlanks(frameMenu->GetMenuString(static_cast<UINT>(id), MF_BYCOMMAND));
    const bool custom = isActiveCustomIndicator(customDefinitions, text);
    if (state == MF_CHECKED) {
        frameMenu->CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_UNCHECKED);
        const int index = indicatorBox->FindExactString(text, -1);
        if (!custom && index >= 0)
            indicatorBox->DeleteString(index);
    } else if (state == 0) {
        frameMenu->CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
        if (!custom)
            indicatorBox->AddString(text);
    }
}

void TQuorvelDlgClient::customRunTimedOut(UINT timerId)
{
    if (timerId != customRunTimer)
        return;
    KillTimer(customRunTimer);
    customInstance.cancelRun();
}

// A chart switched its symbol: plot the symbol it wrote into currentSymbol
// into that chart.
void TQuorvelDlgClient::replot(TWindow* sender)
{
    auto* chart = dynamic_cast<xyPlotWin*>(sender);
    if (!chart)
        return;
    if (computations.busy()) { // another plot is using the shared series
        chart->enablePlot();
        return;
    }
    replotRequested = true;
    lastChart = chart;
    plotSelected();
    replotRequested = false;
}
