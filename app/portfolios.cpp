// Portfolios: the registry "portfolios.ini" (the current portfolio's name,
// then one "name,portfolio file,database" line per portfolio), the portfolio
// files (one symbol per line), and the switch of the open database when
// another portfolio is chosen.

#include "platform/base/linereader.h"
#include "app/maindialog.h"

#include "database/historicaldatabase.h"
#include "database/splitfields.h"
#include "platform/base/textfile.h"
#include "platform/ui/combobox.h"

#include <algorithm>
#include <filesystem>

namespace {
constexpr const char* registryFileName = "portfolios.ini";
constexpr const char* sampleDatabase = "sample.nxt";
constexpr const char* samplePortfolioFile = "samport.txt";

bool holdsLetterOrBlank(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The drive and directory of a path, with its final separator; empty for a bare name.
std::string directoryOfPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

bool TQuorvelDlgClient::samplePortfolioUsable()
{
    return validateDatabaseName(sampleDatabase) && std::filesystem::exists(samplePortfolioFile);
}

void TQuorvelDlgClient::readPortfolios()
{
    platform::TextIfstream in(registryFileName);
    if (!in.is_open()) {
        useSamplePortfolio();
        return;
    }
    std::string line;
    readSettingsLine(in, line);
    if (currentPortfolio.empty())
        currentPortfolio = line;
    if (!holdsLetterOrBlank(currentPortfolio)) {
        useSamplePortfolio();
        return;
    }
    while (readSettingsLine(in, line)) {
        if (line.empty() || line.front() == ',')
            continue;
        const std::vector<std::string> fields = splitFields(line, ",");
        if (fields.size() != 3)
            continue;
        portfolioDatabases[fields[0]] = fields[2];
        portfolioFiles[fields[0]] = fields[1];
    }
    if (portfolioDatabases.count(currentPortfolio) == 0 || !validateDatabaseName(portfolioDatabases[currentPortfolio])) {
        useSamplePortfolio();
        return;
    }
    currentPortfolioFile = portfolioFiles[currentPortfolio];
    databasePath = portfolioDatabases[currentPortfolio];
    loadPortfolio();
    fileDialogDirectory = directoryOfPath(databasePath);
}

void TQuorvelDlgClient::writePortfolios()
{
    platform::TextOfstream out(registryFileName);
    if (!out.is_open())
        return;
    out << currentPortfolio << '\n';
    for (const auto& [name, path] : portfolioDatabases)
        if (!name.empty())
            out << name << ',' << portfolioFiles[name] << ',' << path << '\n';
}

void TQuorvelDlgClient::useSamplePortfolio()
{
    if (samplePortfolioUsable()) {
        currentPortfolioFile = samplePortfolioFile;
        loadPortfolio();
        databasePath = sampleDatabase;
        currentPortfolio = "sample";
    } else {
        currentPortfolioFile.clear();
        databasePath.clear();
        currentPortfolio.clear();
    }
    fileDialogDirectory.clear();
    portfolioFiles[currentPortfolio] = currentPortfolioFile;
    portfolioDatabases[currentPortfolio] = databasePath;
}

void TQuorvelDlgClient::portfolioChanged()
{
    const int selected = portfolioBox->GetSelIndex();
    if (selected < 0)
        return;
    currentPortfolio = portfolioBox->GetString(selected);
    currentPortfolioFile = portfolioFiles[currentPortfolio];
    loadPortfolio();
    const std::string path = portfolioDatabases[currentPortfolio];
    if (validateDatabaseName(path)) {
        if (database && database->fileName() == path)
            return;
        openDatabaseObject(path);
        database->writeSymbolFile();
    } else {
        useSamplePortfolio();
        readPortfolios();
        portfolioBox->SetSelString(currentPortfolio, 0);
    }
    setFrameCaption("Kestrova - using " + path);
    if (!portfolioTickerSet.empty())
        currentSymbol = portfolioTickers.front();
}

void TQuorvelDlgClient::loadPortfolio()
{
    if (currentPortfolioFile.empty())
        return;
    platform::TextIfstream in(currentPortfolioFile);
    tickerBox->ClearList();
    portfolioTickerSet.clear();
    portfolioTickers.clear();
    std::string line;
    // A last line without a line end still counts here.
    while (in.is_open() && !in.eof() && !in.fail()) {
        in >> std::ws;
        if (!std::getline(in, line))
            break;
        if (!line.empty() && line.find(' ') == std::string::npos)
            portfolioTickerSet.insert(line);
    }
    for (const std::string& symbol : portfolioTickerSet) {
        tickerBox->AddString(symbol);
        portfolioTickers.push_back(symbol);
    }
}

void TQuorvelDlgClient::tickerChanged()
{
    const std::string symbol = tickerBox->GetSelString().substr(0, 5);
    if (!symbol.empty())
        currentSymbol = symbol;
}
