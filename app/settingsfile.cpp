// The settings handlers of the main dialog: the settings applied to the
// controls at start-up and gathered from them by Set Default. The file and its
// format are settingsStore's.

#include "app/maindialog.h"

#include "database/splitfields.h"
#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Booleans are stored in the upper-case form that applySettings compares with == "TRUE".
std::string boolText(bool on)
{
    return on ? "TRUE" : "FALSE";
}
} // namespace

void TQuorvelDlgClient::tellUnreadable(const platform::FileRead& read, const std::string& name,
                                       const std::string& caption)
{
    // Whether the box appears is decided by unreadableTold.tellNow from the file name and the
    // read's reason.
    if (unreadableTold.tellNow(name, read.why()))
        MessageBox(this, read.cannotRead(name) + ".", caption, MB_OK | MB_ICONWARNING);
}

void TQuorvelDlgClient::readSettings()
{
    std::vector<std::string> tickers;
    const platform::FileRead read = settings.read(programDir + settingsStore::fileName, tickers);
    tellUnreadable(read, settingsStore::fileName, "Kestrova error");
    // A missing or refused file gets the first-run defaults instead of its values. The portfolio
    // list is filled and a portfolio selected in both cases.
    if (!read) {
        applyFirstRunDefaults();
    } else {
        for (const std::string& ticker : tickers)
            tickerBox->AddString(ticker);
        applySettings();
    }
    selectDefaultPortfolio();
}

void TQuorvelDlgClient::applyFirstRunDefaults()
{
    databasePath.clear();
    indicatorBox->SetSelString("None", 0);
    closingPricesRadio->Check();
    bandWidthEdit->SetText("2.0");
    bandNumberEdit->SetText("1");
    parameterEdit1->EnableWindow(true);
    parameterEdit2->EnableWindow(false);
    parameterEdit3->EnableWindow(false);
    setIndexingMode(IndexingMode::Ask);
}

void TQuorvelDlgClient::applySettings()
{
    for (const auto& object : registry.indicators()) {
        const std::string& name = object->catalogueRow().displayName;
        if (!settings.contains(name))
            continue;
        // A value with fewer than three fields keeps the parameters it does not give.
        std::array<int, 3> p = object->getParameters();
        const std::vector<std::string> fields = splitFields(settings[name], ",");
        // Fields are parsed with atol, so a field like "x" sets that parameter to 0, and fields
        // past the third are ignored.
        for (std::size_t i = 0; i < fields.size() && i < 3; ++i)
            p[i] = static_cast<int>(std::atol(fields[i].c_str()));
        object->setParameters(p[0], p[1], p[2]);
    }

    // Without a stored default, the sample portfolio is chosen when usable, else the empty name.
    if (settings.contains("DEFAULTPORTFOLIO"))
        currentPortfolio = settings["DEFAULTPORTFOLIO"];
    else
        currentPortfolio = samplePortfolioUsable() ? "sample" : "";

    // valueOr supplies these fallbacks without entering keys. The operator[] lookups below enter
    // an empty value for each absent key, which stays in the store and is saved by the next write.
    const auto valueOr = [this](const char* key, const char* fallback) { return settings.valueOr(key, fallback); };
    smoothedCheck->SetCheck(valueOr("BANDSMOOTH", "TRUE") == "TRUE" ? BF_CHECKED : BF_UNCHECKED);
    parameterEdit1->SetText(valueOr("PERIOD", "14"));
    bandPeriodEdit->SetText(valueOr("BANDPERIOD", "20"));
    bandWidthEdit->SetText(valueOr("BANDSDWIDTH", "2.0"));
    bandNumberEdit->SetText(valueOr("BANDNUMBER", "1"));
    parameterEdit2->SetText(valueOr("SLOWING", "3"));
    parameterEdit3->SetText(valueOr("AVERAGE", "5"));

    // Any other value, including an absent or empty one, selects Ask.
    const std::string& indexing = settings["INDEXING"];
    if (indexing == "ALWAYS")
        setIndexingMode(IndexingMode::Always);
    else if (indexing == "NEVER")
        setIndexingMode(IndexingMode::Never);
    else
        setIndexingMode(IndexingMode::Ask);

    plotLengthEdit->SetText(settings["PLOTLENGTH"]);
    startDateEdit->SetText(settings["STARTDATE"]);

    // Through this reference, an unknown name is replaced by "None" in the store itself, not only
    // in the box.
    std::string& indicator = settings["INDICATOR"];
    if (!registry.find(indicator) && !findCustomIndicator(customDefinitions, indicator))
        indicator = "None";
    indicatorBox->SetSelString(indicator, 0);

    // Candle-volume is the default. The first of the four keys found TRUE wins: with CLOSING FALSE
    // and BARS TRUE, bars is checked. If none is TRUE, candle-volume is checked; the CANDLEVOLUME
    // key is never read here.
    TRadioButton* display = candleVolumeRadio;
    const std::pair<const char*, TRadioButton*> displays[] = {
        {"CLOSING", closingPricesRadio}, {"BARS", barsRadio}, {"CANDLESTICKS", candleSticksRadio},
        {"EQUIVOLUME", equivolumeRadio}};
    for (const auto& [key, radio] : displays)
        if (settings[key] == "TRUE") {
            display = radio;
            break;
        }
    // Every radio is set, so exactly one ends up checked whatever the dialog's state was before.
    for (TRadioButton* radio : {closingPricesRadio, barsRadio, candleSticksRadio, equivolumeRadio, candleVolumeRadio})
        radio->SetCheck(radio == display ? BF_CHECKED : BF_UNCHECKED);

    gridCheck->SetCheck(settings["GRID"] == "TRUE" ? BF_CHECKED : BF_UNCHECKED);
}

// Reads the portfolios, lists them and selects the default one.
void TQuorvelDlgClient::selectDefaultPortfolio()
{
    readPortfolios();
    for (const std::string& name : portfolios.names())
        portfolioBox->AddString(name);
    const int index = portfolioBox->FindExactString(currentPortfolio, -1);
    // A current portfolio that is not in the list falls back to the first entry.
    portfolioBox->SetSelIndex(index >= 0 ? index : 0);
    portfolioChanged();
}

platform::Rewrite TQuorvelDlgClient::writeSettings()
{
    if (!database)
        return platform::Rewrite::done(); // nothing to save before a database is open

    settings["DEFAULTPORTFOLIO"] = currentPortfolio;
    settings["PERIOD"] = editText(*parameterEdit1);
    settings["BANDPERIOD"] = editText(*bandPeriodEdit);
    settings["BANDSDWIDTH"] = editText(*bandWidthEdit);
    settings["BANDNUMBER"] = editText(*bandNumberEdit);
    settings["SLOWING"] = editText(*parameterEdit2);
    settings["AVERAGE"] = editText(*parameterEdit3);
    settings["PLOTLENGTH"] = editText(*plotLengthEdit);
    settings["STARTDATE"] = editText(*startDateEdit);
    // The name is cut to 40 characters, one more than the ranking lookup reads from the box.
    settings["INDICATOR"] = indicatorBox->GetSelString().substr(0, 40);
    settings["BANDSMOOTH"] = boolText(smoothedCheck->GetCheck() == BF_CHECKED);
    settings["CLOSING"] = boolText(closingPricesRadio->GetCheck() == BF_CHECKED);
    settings["BARS"] = boolText(barsRadio->GetCheck() == BF_CHECKED);
    settings["CANDLESTICKS"] = boolText(candleSticksRadio->GetCheck() == BF_CHECKED);
    settings["EQUIVOLUME"] = boolText(equivolumeRadio->GetCheck() == BF_CHECKED);
    settings["CANDLEVOLUME"] = boolText(candleVolumeRadio->GetCheck() == BF_CHECKED);
    settings["GRID"] = boolText(gridCheck->GetCheck() == BF_CHECKED);
    settings["PORTFOLIO"] = currentPortfolioFile;

    for (const auto& object : registry.indicators()) {
        const std::string& name = object->catalogueRow().displayName;
        // Keys already in the store that nothing here sets, including those read from the file,
        // are written back unchanged.
        if (isActiveCustomIndicator(customDefinitions, name))
            continue;
        const std::array<int, 3> p = object->getParameters();
        // Saved as "p1,p2,p3", the form that applySettings splits on commas.
        settings[name] = std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    // The path is plain concatenation, so programDir must be empty or end in a separator.
    return settings.write(programDir + settingsStore::fileName);
}

void TQuorvelDlgClient::setDefaultCommand()
{
    // A failed write is reported under the Set Default caption; nothing else is done with the
    // result.
    platform::warnWhenNotWritten(this, writeSettings(), settingsStore::fileName, "Set Default");
}
