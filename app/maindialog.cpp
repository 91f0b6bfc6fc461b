#include "app/maindialog.h"

#include "database/historicaldatabase.h"
#include "indicators/customcommand.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menu.h"
#include "platform/ui/static.h"
#include "platform/ui/validator.h"

#include <cstdlib>

namespace {
TEdit* numberEdit(TWindow* parent, int id, UINT limit, const char* filter)
{
    auto* edit = new TEdit(parent, id, limit);
    edit->SetValidator(new TFilterValidator(filter));
    return edit;
}
} // namespace

TQuorvelDlgClient::TQuorvelDlgClient(TWindow* parent)
    : TDialog(parent, mainDialogId),
      plotButton(new TButton(this, mainctl::plot)),
      parameterEdit3(numberEdit(this, mainctl::param3, 3, "0-9")),
      barsRadio(new TRadioButton(this, mainctl::bars)),
      closingPricesRadio(new TRadioButton(this, mainctl::closingPrices)),
      candleSticksRadio(new TRadioButton(this, mainctl::candlesticks)),
      equivolumeRadio(new TRadioButton(this, mainctl::equivolume)),
      candleVolumeRadio(new TRadioButton(this, mainctl::candlevolume)),
      gridCheck(new TCheckBox(this, mainctl::grid)),
      ascendingCheck(new TCheckBox(this, mainctl::ascending)),
      smoothedCheck(new TCheckBox(this, mainctl::smoothed)),
      indicatorBox(new TComboBox(this, mainctl::indicator, 39)),
      tickerBox(new TComboBox(this, mainctl::ticker, 5)),
      portfolioBox(new TComboBox(this, mainctl::portfolio, 39)),
      bandList(new TListBox(this, mainctl::bandList)),
      parameterLabel1(new TStatic(this, mainctl::label1)),
      parameterLabel2(new TStatic(this, mainctl::label2)),
      parameterLabel3(new TStatic(this, mainctl::label3)),
      parameterEdit1(numberEdit(this, mainctl::param1, 3, "0-9")),
      plotLengthEdit(numberEdit(this, mainctl::plotLength, 3, "0-9")),
      parameterEdit2(numberEdit(this, mainctl::param2, 3, "0-9")),
      startDateEdit(numberEdit(this, mainctl::startDate, 6, "0-9")),
      bandPeriodEdit(numberEdit(this, mainctl::bandPeriod, 3, "0-9")),
      bandWidthEdit(numberEdit(this, mainctl::bandWidth, 4, "0-9.")),
      bandNumberEdit(numberEdit(this, mainctl::bandNumber, 1, "0-9")),
      sortButton(new TButton(this, mainctl::sort)),
      edit1Adapter(parameterEdit1),
      edit2Adapter(parameterEdit2),
      edit3Adapter(parameterEdit3)
{
    // The edits have no windows yet, so the defaults reach the objects only.
    for (const auto& object : registry.indicators())
        object->setDefaultParameters(parameterEditList());
    bandRegistry = {{"Bollinger Bands", &bollinger}, {"ATR Bands", &atr}, {"IRMA Bands", &irma}};

    onCommand(mainctl::plot, [this] { plotSelected(); });
    onCommand(24310, [this] { exitCommand(); });
    onNotify(mainctl::indicator, CBN_SELCHANGE, [this] { indicatorChanged(); });
    onNotify(mainctl::portfolio, CBN_SELCHANGE, [this] { portfolioChanged(); });
    onNotify(mainctl::ticker, CBN_SELCHANGE, [this] { tickerChanged(); });
    onNotify(chartSwitchNotification, 0, [this](const TNotification& n) { replot(n.sender); });
    onCommand(11843, [this] { writeSettings(); });
    onCommand(11854, [this] { setIndexingMode(IndexingMode::Always); });
    onCommand(11855, [this] { setIndexingMode(IndexingMode::Never); });
    onCommand(11856, [this] { setIndexingMode(IndexingMode::Ask); });
    onCommand(CM_CUSTOMINDICATORS, [this] { editCustomIndicatorsCommand(); });
    onTimer([this](UINT id) { customRunTimedOut(id); });
}

TQuorvelDlgClient::~TQuorvelDlgClient() = default;

int TQuorvelDlgClient::readEditInt(const TEdit& edit)
{
    if (!edit.IsWindowEnabled())
        return 0;
    const std::string text = edit.GetText().substr(0, 6);
    if (text.empty())
        return -1;
    return static_cast<int>(std::atol(text.c_str()));
}

std::string TQuorvelDlgClient::editText(const TEdit& edit) const
{
    return edit.GetText().substr(0, 19);
}

plotType* TQuorvelDlgClient::findBand(const std::string& name) const
{
    const auto it = bandRegistry.find(name);
    return it == bandRegistry.end() ? nullptr : it->second;
}

// The object that computes the named indicator: the custom indicator object
// for an enabled definition, else the built-in of that name; nullptr for
// "None" and for a name that has no object.
plotType* TQuorvelDlgClient::indicatorObject(const std::string& name)
{
    if (isActiveCustomIndicator(customDefinitions, name))
        return &customInstance;
    return registry.find(name);
}

int TQuorvelDlgClient::findIndicatorEntry(const std::string& name) const
{
    return indicatorBox->FindExactString(name, -1);
}

void TQuorvelDlgClient::deleteIndicatorEntry(int index)
{
    indicatorBox->DeleteString(index);
}

void TQuorvelDlgClient::addIndicatorEntry(const std::string& name)
{
    indicatorBox->AddString(name);
}

std::string TQuorvelDlgClient::selectedIndicatorEntry() const
{
    return indicatorBox->GetSelString();
}

bool TQuorvelDlgClient::isIndicatorMenuItemChecked(const std::string& text) const
{
    const auto it = indicatorMenuIds.find(text);
    if (it == indicatorMenuIds.end() || it->second == 0 || !frameMenu)
        return false;
    const UINT state = frameMenu->GetMenuState(it->second, MF_BYCOMMAND);
    return state != MENU_ITEM_NONE && (state & MF_CHECKED) != 0;
}

void TQuorvelDlgClient::editCustomIndicatorsCommand()
{
    if (computationRunning)
        return;
    computationRunning = true;
    editCustomIndicators(*this);
    computationRunning = false;
}
