// The portfolio handlers of the main dialog: the default portfolio at
// start-up, the database switch when another portfolio is chosen, and the
// commands of the portfolio and ticker boxes. The registry and the file
// formats are portfolioRegistry's.

#include "app/maindialog.h"

#include "database/historicaldatabase.h"
#include "platform/base/linereader.h"
#include "platform/base/keystate.h"
#include "platform/base/uiservices.h"
#include "platform/ui/combobox.h"
#include "platform/ui/filedialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {
constexpr const char* sampleDatabase = "sample.nxt";
constexpr const char* samplePortfolioFile = "samport.txt";
constexpr const char* portfolioFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr const char* portfolioError = "PORTFOLIO ERROR";
// The menu item's own words: its file dialog and its question say what they are for.
constexpr const char* createPortfolioTitle = "Create Portfolio";

// What the portfolio file cannot keep of symbols: a symbol that is empty or
// holds a blank, which its reader drops.
std::string symbolsLeftOut(const std::vector<std::string>& symbols)
{
    // Quotes each symbol that does not fit and joins them with commas: for IBM, A B and an empty
    // symbol it gives "A B", "".
    std::string leftOut;
    for (const std::string& symbol : symbols)
        if (!portfolioRegistry::fitsSymbolLine(symbol))
            leftOut += (leftOut.empty() ? "\"" : ", \"") + symbol + "\"";
    return leftOut;
}

bool holdsLetterOrBlank(const std::string& text)
{
    // Only ASCII letters and the space byte count; a name such as 123 fails, and readPortfolios
    // then falls back to the sample.
    return std::any_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}
} // namespace

bool TQuorvelDlgClient::samplePortfolioUsable()
{
    return validateDatabaseName(sampleDatabase) && std::filesystem::exists(samplePortfolioFile);
}

void TQuorvelDlgClient::readPortfolios()
{
    const std::optional<std::string> current = portfolios.read(portfolioRegistry::fileName);
    // A refused read is reported to the user through lastRead(); a missing or refused file then
    // falls back to the sample.
    tellUnreadable(portfolios.lastRead(), portfolioRegistry::fileName, portfolioError);
    if (!current) {
        useSamplePortfolio();
        return;
    }
    // A name already chosen wins over the file's first line; only an empty one takes it.
    if (currentPortfolio.empty())
        currentPortfolio = *current;
    // Any of three checks sends the user to the sample: no ASCII letter or blank in the name, no
    // registration for it, or a database name that validateDatabaseName rejects.
    if (!holdsLetterOrBlank(currentPortfolio) || !portfolios.contains(currentPortfolio) ||
        !validateDatabaseName(portfolios.find(currentPortfolio).database)) {
        useSamplePortfolio();
        return;
    }
    currentPortfolioFile = portfolios.find(currentPortfolio).file;
    databasePath = portfolios.find(currentPortfolio).database;
    loadPortfolio();
    fileDialogDirectory = directoryOfPath(databasePath);
}

platform::Rewrite TQuorvelDlgClient::writePortfolios()
{
    return portfolios.write(programDir + portfolioRegistry::fileName, currentPortfolio);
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
    // When the sample is unusable, this registers the empty name with empty paths, which names()
    // and the registry writer leave out.
    portfolios.add(currentPortfolio, {currentPortfolioFile, databasePath});
}

void TQuorvelDlgClient::portfolioChanged()
{
    const int selected = portfolioBox->GetSelIndex();
    if (selected < 0)
        return;
    // Kept in a local so that whatever tryStart returned lives until the method returns; when it
    // tests false, another computation is running and nothing switches.
    const auto running = computations.tryStart("Portfolio change");
    if (!running) { // the box shows the portfolio still in use
        portfolioBox->SetSelIndex(portfolioBox->FindExactString(currentPortfolio, -1));
        return;
    }
    currentPortfolio = portfolioBox->GetString(selected);
    currentPortfolioFile = portfolios.find(currentPortfolio).file;
    loadPortfolio();
    const std::string path = portfolios.find(currentPortfolio).database;
    if (validateDatabaseName(path)) {
        // Choosing a portfolio whose database is already open returns here, before the caption and
        // the current symbol are touched.
        if (database && database->fileName() == path)
            return;
        database.open(path);
        database->writeSymbolFile();
    } else {
        useSamplePortfolio();
        // useSamplePortfolio leaves currentPortfolio as sample or empty; readPortfolios keeps a
        // non-empty name and takes the registry's first line only when the name is empty.
        readPortfolios();
        portfolioBox->SetSelString(currentPortfolio, 0);
    }
    setFrameCaption("Kestrova - using " + path);
    // loadPortfolio fills the set and the vector together, so a non-empty set means front() has an
    // element.
    if (!portfolioTickerSet.empty())
        currentSymbol = portfolioTickers.front();
}

void TQuorvelDlgClient::loadPortfolio()
{
    // With no file, the ticker box and the kept extras stay as they were.
    if (currentPortfolioFile.empty())
        return;
    portfolioRegistry::fileContents contents = portfolioRegistry::readSymbols(currentPortfolioFile);
    tellUnreadable(contents.read, currentPortfolioFile, portfolioError);
    const std::vector<std::string>& symbols = contents.symbols;
    // Moving the extras out leaves contents.symbols intact, so the reference above stays valid;
    // the extras wait for the next Save.
    portfolioFileExtras = std::move(contents.extras);
    tickerBox->ClearList();
    // The set serves lookups and the vector keeps the byte order the reader sorted into; both hold
    // the same symbols.
    portfolioTickerSet = {symbols.begin(), symbols.end()};
    portfolioTickers = symbols;
    for (const std::string& symbol : symbols)
        tickerBox->AddString(symbol);
}

void TQuorvelDlgClient::tickerChanged()
{
    const std::string symbol = tickerBox->GetSelString();
    if (!symbol.empty())
        currentSymbol = symbol;
}

std::vector<std::string> TQuorvelDlgClient::tickerBoxItems() const
{
    std::vector<std::string> items;
    for (int i = 0; i < tickerBox->GetCount(); ++i)
        items.push_back(tickerBox->GetString(i));
    return items;
}

bool TQuorvelDlgClient::writeTickerBox(const std::string& path, const portfolioRegistry::fileExtras& extras)
{
    const std::vector<std::string> symbols = tickerBoxItems();
    // When the write fails, the user is warned and nothing is said about left-out symbols.
    if (const platform::Rewrite written = portfolioRegistry::writeSymbols(path, symbols, extras); !written) {
        platform::warnWhenNotWritten(this, written, path, portfolioError);
        return false;
    }
    // Only after a successful write are the skipped symbols named: a box holding IBM and A B
    // reports "A B".
    if (const std::string leftOut = symbolsLeftOut(symbols); !leftOut.empty())
        MessageBox(this, "A symbol cannot be empty or hold a blank: " + leftOut + " was left out of " + path + ".",
                   portfolioError, MB_OK | MB_ICONWARNING);
    return true;
}

std::optional<std::string> TQuorvelDlgClient::portfolioNameToRegister()
{
    // Whole: the box's limit held what the user typed, and a longer name is
    // one a file holds (picked from the list), which must stay that name.
    const std::string name = portfolioBox->GetText();
    if (stripBlanks(name).empty()) {
        MessageBox(this, "Please type a name for the portfolio.", portfolioError, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    if (name.front() == ' ') { // the registry's reader skips blanks before a line
        MessageBox(this, "A portfolio name cannot begin with a blank.", portfolioError, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    if (!portfolioRegistry::fitsRegistryLine(name)) {
        MessageBox(this, "A portfolio name cannot hold a comma.", portfolioError, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    // Returned untrimmed, so trailing blanks stay part of the name.
    return name;
}

bool TQuorvelDlgClient::registerAndSelectPortfolio(const std::string& name, const std::string& portfolioFile)
{
    if (!database) {
        MessageBox(this, "Please open or create a database.", portfolioError, MB_OK | MB_ICONWARNING);
        return false;
    }
    // All three fields go on one registration line, so each is checked; an empty name would be
    // left out by the writer.
    if (name.empty() || !portfolioRegistry::fitsRegistryLine(name) ||
        !portfolioRegistry::fitsRegistryLine(portfolioFile) ||
        !portfolioRegistry::fitsRegistryLine(database->fileName())) {
        MessageBox(this, "A portfolio name, its file and its database cannot hold a comma.", portfolioError,
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    portfolios.add(name, {portfolioFile, database->fileName()});
    currentPortfolio = name;
    currentPortfolioFile = portfolioFile;
    if (portfolioBox->FindExactString(name, -1) < 0)
        portfolioBox->AddString(name);
    portfolioBox->SetSelIndex(portfolioBox->FindExactString(name, -1));
    loadPortfolio();
    platform::warnWhenNotWritten(this, writePortfolios(), portfolioRegistry::fileName, portfolioError);
    // Returns true once the registration is in memory, even when writing the registry failed and
    // the user was only warned.
    return true;
}

void TQuorvelDlgClient::createPortfolioCommand()
{
    createPortfolio();
}

std::optional<std::pair<std::string, std::string>> TQuorvelDlgClient::askPortfolioNameAndFile(
    const std::string& dialogTitle)
{
    const auto refuse = [this](const char* text) {
        MessageBox(this, text, portfolioError, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    };
    if (!database)
        return refuse("Please open or create a database.");
    // The registration names the database too: a comma there would split its line.
    if (!portfolioRegistry::fitsRegistryLine(database->fileName()))
        return refuse("The open database's path cannot hold a comma.");
    const std::optional<std::string> name = portfolioNameToRegister();
    if (!name)
        return std::nullopt;
    // OFN_CREATEPROMPT has the dialog ask before it accepts a file that does not exist yet.
    const std::optional<std::string> path = runFileDialog(portfolioFilter, OFN_CREATEPROMPT, dialogTitle);
    if (!path)
        return std::nullopt;
    if (!portfolioRegistry::fitsRegistryLine(*path))
        return refuse("A portfolio file's path cannot hold a comma.");
    return std::make_pair(*name, *path);
}

void TQuorvelDlgClient::createPortfolio()
{
    const auto chosen = askPortfolioNameAndFile(createPortfolioTitle);
    if (!chosen)
        return;
    const auto& [name, path] = *chosen;
    // The error_code overload does not throw; on an error exists() returns false, and the file is
    // treated as absent.
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        MessageBox(this, path + " exists. Replace it?", createPortfolioTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The new file gets the symbols now in the ticker box, with default extras: no byte-order mark
    // and a final line end.
    if (!writeTickerBox(path, {}))
        return;
    // What the last load kept was another file's (or this one's as it stood
    // before it was replaced): the next Save writes the new file's own, none.
    portfolioFileExtras = {};
    fileDialogDirectory = directoryOfPath(path);
    currentPortfolioFile = path;
    currentPortfolio = name;
    if (portfolioBox->FindExactString(name, -1) < 0)
        portfolioBox->AddString(name);
    // askPortfolioNameAndFile found the database open. The registration is only in memory here;
    // the registry file takes it at the next writePortfolios.
    portfolios.add(name, {path, database->fileName()});
}

void TQuorvelDlgClient::addPortfolio()
{
    // Unlike createPortfolio, the chosen file is read rather than written, and the registry is
    // saved at once.
    if (const auto chosen = askPortfolioNameAndFile())
        registerAndSelectPortfolio(chosen->first, chosen->second);
}

void TQuorvelDlgClient::removePortfolio()
{
    const int index = portfolioBox->FindExactString(currentPortfolio, -1);
    if (index < 0) {
        MessageBox(this, "Please select a portfolio.", portfolioError, MB_OK | MB_ICONWARNING);
        return;
    }
    if (computations.refuseWhileBusy("Remove portfolio")) // before the switch below is refused half-way
        return;
    portfolioBox->DeleteString(index);
    portfolios.remove(currentPortfolio);
    currentPortfolio.clear();
    // The registry is written with an empty current name; the portfolio switched to below is not
    // written as current here.
    platform::warnWhenNotWritten(this, writePortfolios(), portfolioRegistry::fileName, portfolioError);
    // Removing the last portfolio stops here with no current portfolio, and the ticker box keeps
    // its symbols.
    if (portfolioBox->GetCount() == 0)
        return;
    // The item before the removed one, or the new first: removing index 2 selects 1, and removing
    // index 0 selects 0.
    portfolioBox->SetSelIndex(index > 0 ? index - 1 : 0);
    portfolioChanged();
}

void TQuorvelDlgClient::addTicker()
{
    std::string symbol = tickerBox->GetText();
    // A leading blank gets its own message here; fitsSymbolLine below rejects any other blank, and
    // the empty symbol is caught first.
    if (symbol.empty() || symbol.front() == ' ') {
        MessageBox(this, "You must enter a stock symbol.", "PLOT ERROR", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!portfolioRegistry::fitsSymbolLine(symbol)) { // the portfolio file reader drops such a line
        MessageBox(this, "A stock symbol cannot hold a blank.", "PLOT ERROR", MB_OK | MB_ICONWARNING);
        return;
    }
    // Upper-cased through unsigned char, as std::toupper requires for bytes above 127, so ibm
    // becomes IBM and the duplicate check below compares upper-case symbols.
    std::transform(symbol.begin(), symbol.end(), symbol.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (tickerBox->FindExactString(symbol, -1) < 0)
        tickerBox->AddString(symbol);
}

void TQuorvelDlgClient::removeTicker()
{
    // GetKeyState sets its high bit, which makes the value negative, while Shift is down; Shift
    // empties the whole list.
    if (GetKeyState(VK_SHIFT) < 0) {
        tickerBox->ClearList();
        return;
    }
    const int selected = tickerBox->GetSelIndex();
    if (selected < 0)
        return;
    tickerBox->Clear();
    tickerBox->DeleteString(selected);
}

void TQuorvelDlgClient::savePortfolio()
{
    if (currentPortfolioFile.empty()) {
        MessageBox(this, "Please create a portfolio file.", "Startup", MB_OK | MB_ICONWARNING);
        // createPortfolio writes the box's symbols to the new file; cancelling it leaves
        // currentPortfolioFile empty.
        createPortfolio();
    } else {
        // The extras kept from the last load put the file's other lines and byte-order mark back.
        writeTickerBox(currentPortfolioFile, portfolioFileExtras);
    }
    // Reloads from the file, so the box shows the written symbols, each once, in byte order, and
    // the extras match the file just written; when no file was chosen, this does nothing.
    loadPortfolio();
}
