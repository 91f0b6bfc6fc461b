// The main dialog's ranking commands (the Sort button and Sort Database):
// they hand the user's choices to rankingCommands under the one-computation
// guard and apply the outcome to the ticker box and the portfolios.

#include "app/maindialog.h"

#include "app/rankingresults.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"

rankingCommands TQuorvelDlgClient::rankingOnOpenDatabase()
{
    // The commands keep a handle of their own: the database stays whole
    // however long the ranking pumps messages.
    return rankingCommands(*this, database.handle(), {registry, customDefinitions, customInstance});
}

rankingChoice TQuorvelDlgClient::rankingChoiceOfControls() const
{
    rankingChoice choice;
    choice.indicatorName = indicatorBox->GetText();
    const TEdit* edits[] = {parameterEdit1, parameterEdit2, parameterEdit3};
    for (std::size_t i = 0; i < 3; ++i) {
        choice.parameters.texts[i] = edits[i]->GetText();
        choice.parameters.enabled[i] = edits[i]->IsWindowEnabled();
    }
    choice.parameters.plotLength = plotLengthEdit->GetText();
    return choice;
}

void TQuorvelDlgClient::sortPortfolio()
{
    const auto running = computations.tryStart("Sort");
    if (!running)
        return;
    const std::vector<std::string> ordered = rankingOnOpenDatabase().sortPortfolio(
        rankingChoiceOfControls(), sortDate, portfolioTickerSet, ascendingCheck->GetCheck() == BF_CHECKED);
    if (ordered.empty())
        return;
    // The portfolio file stays as it is: a symbol that got no value comes
    // back with the next load of the portfolio.
    tickerBox->ClearList();
    portfolioTickers = ordered;
    for (const std::string& symbol : ordered)
        tickerBox->AddString(symbol);
}

void TQuorvelDlgClient::sortDatabase()
{
    const auto running = computations.tryStart("Sort Database");
    if (!running)
        return;
    if (rankingOnOpenDatabase().sortDatabase(rankingChoiceOfControls(), sortDate, programDir))
        registerAndSelectPortfolio(sortResultsPortfolioName, sortPortfolioFileName);
}
