/*
 * Builds the main dialog's controls, wires them to their handlers, and answers the small lookups
 * that the indicator engine and the plot code make. The constructor binds one control object to
 * each dialog 2000 control id, and number edits are limited in length and in the characters they
 * take. It then pushes each indicator's default parameters through the three edit adapters, maps
 * the band names, sets the computation guard's refusal message and registers the command,
 * notification, enable and timer handlers. The lookups below read the indicator box, the band map,
 * the custom definitions and the frame menu's checked state.
 */
#include "app/maindialog.h"

#include "database/dbfiles.h"
#include "database/historicaldatabase.h"
#include "resources/commandids.h"
#include "platform/base/uiservices.h"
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
// Makes an edit of at most limit characters whose validator takes only the characters that filter
// names, so "0-9." lets the band width hold a decimal point.
TEdit* numberEdit(TWindow* parent, int id, UINT limit, const char* filter)
{
    auto* edit = new TEdit(parent, id, limit);
    edit->SetValidator(new TFilterValidator(filter));
    return edit;
}
} // namespace

// Members are built in declaration order, which matches this list: the three adapters come after
// parameterEdit1 to 3, so they receive edits that already exist.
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
      tickerBox(new TComboBox(this, mainctl::ticker, dbfile::kMaxSymbolLength)),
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
    // findBand looks names up here, and Create lists them in this map's key order, so "ATR Bands"
    // comes first in the band list.
    bandRegistry = {{"Bollinger Bands", &bollinger}, {"ATR Bands", &atr}, {"IRMA Bands", &irma}};

    // The guard calls this with both names when it refuses a computation; refusing Plot while
    // Custom Indicators runs says "Plot must wait: Custom Indicators is still running."
    computations = computationGuard([this](const std::string& refused, const std::string& running) {
        MessageBox(this, refused + " must wait: " + running + " is still running.", "Kestrova",
                   MB_OK | MB_ICONINFORMATION);
    });

    onCommand(mainctl::plot, [this] { plotSelected(); });
    onCommand(mainctl::setValues, [this] { setValues(); });
    onCommand(mainctl::restoreDefault, [this] { restoreDefaults(); });
    onCommand(mainctl::addPortfolio, [this] { addPortfolio(); });
    onCommand(mainctl::removePortfolio, [this] { removePortfolio(); });
    onCommand(mainctl::addTicker, [this] { addTicker(); });
    onCommand(mainctl::removeTicker, [this] { removeTicker(); });
    onCommand(mainctl::savePortfolio, [this] { savePortfolio(); });
    onCommand(mainctl::sort, [this] { sortPortfolio(); });
    // The Update button runs the same handler as the Portfolio Update menu command below.
    onCommand(mainctl::update, [this] { updatePortfolioQuotes(); });
    onNotify(mainctl::indicator, CBN_SELCHANGE, [this] { indicatorChanged(); });
    onNotify(mainctl::portfolio, CBN_SELCHANGE, [this] { portfolioChanged(); });
    onNotify(mainctl::ticker, CBN_SELCHANGE, [this] { tickerChanged(); });
    // A chart's symbol switch arrives with that chart as sender, and replot receives it.
    onNotify(chartSwitchNotification, 0, [this](const TNotification& n) { replot(n.sender); });

    onCommand(cmd::exit, [this] { exitCommand(); });
    onCommand(cmd::setDefault, [this] { setDefaultCommand(); });
    onCommand(cmd::openDatabase, [this] { openDatabase(); });
    onCommand(cmd::newDatabase, [this] { newDatabase(); });
    onCommand(cmd::updateFromFile, [this] { updateFromFile(); });
    onCommand(cmd::indexAlways, [this] { setIndexingMode(IndexingMode::Always); });
    onCommand(cmd::indexNever, [this] { setIndexingMode(IndexingMode::Never); });
    onCommand(cmd::indexAsk, [this] { setIndexingMode(IndexingMode::Ask); });
    onCommand(cmd::createPortfolio, [this] { createPortfolioCommand(); });
    onCommand(cmd::sortDatabase, [this] { sortDatabase(); });
    onCommand(cmd::portfolioUpdate, [this] { updatePortfolioQuotes(); });
    onCommand(cmd::getHistory, [this] { getHistory(); });
    onCommand(cmd::customIndicators, [this] { editCustomIndicatorsCommand(); });
    onCommand(cmd::about, [this] { showAbout(); });
    onCommand(cmd::helpContents, [this] { helpContents(); });
    // Each lambda captures its own id by value, so all six edit commands share editCommand and
    // still tell themselves apart.
    for (int id : {cmd::editUndo, cmd::editCut, cmd::editCopy, cmd::editPaste, cmd::editDelete, cmd::editClear})
        onCommand(id, [this, id] { editCommand(id); });
    // Sort Database stays disabled until indicatorSortable is true.
    onCommandEnable(cmd::sortDatabase, [this](TCommandEnabler& enabler) { enabler.Enable(indicatorSortable); });
    onTimer([this](UINT id) { customRunTimedOut(id); });
}

TQuorvelDlgClient::~TQuorvelDlgClient() = default;

// The enabled state is tested before the text, so a disabled edit reads 0 whatever it holds. atol
// stops at the first non-digit, so "1234567" reads 123456 and "12x" reads 12. Plot treats -1 as a
// plot length of 300 and as a start date that ends the window at the current month.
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
    // Custom definitions are checked first, so an active custom indicator named like a built-in
    // shadows that built-in.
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
    // False before Create has read the frame menu, for text that no Indicators submenu item has,
    // and for a recorded id of 0.
    if (it == indicatorMenuIds.end() || it->second == 0 || !frameMenu)
        return false;
    const UINT state = frameMenu->GetMenuState(it->second, MF_BYCOMMAND);
    // A failed state lookup is ruled out before the checked bit is tested.
    return state != MENU_ITEM_NONE && (state & MF_CHECKED) != 0;
}

void TQuorvelDlgClient::editCustomIndicatorsCommand()
{
    // The token is false while another computation runs, and the guard's callback has then already
    // said so. Held in running, it keeps the guard busy for the whole editing session.
    const auto running = computations.tryStart("Custom Indicators");
    if (running)
        editCustomIndicators(*this);
}
