#pragma once
// TQuorvelDlgClient: the main dialog, the only client of the main frame
// (dialog 2000). It holds the user's choices (portfolio, ticker, indicator and
// its parameters, bands, price display, plot window, grid), owns the indicator
// engine's objects, the custom indicator definitions, the portfolios, the
// settings and the open quote database for the program's life, and turns the
// choices into chart windows (Plot), rankings (Sort, Sort Database) and
// downloads (Portfolio Update, Get History).
//
// The portfolios live in a portfolioRegistry and the one-computation rule in
// a computationGuard; the handlers here stay thin. Charts get a weak handle of
// the open database, so a chart never uses a database that a portfolio change
// has replaced; a long operation holds a shared handle of its own.

#include "app/computationguard.h"
#include "app/databasesession.h"
#include "app/parametereditadapter.h"
#include "app/portfolioregistry.h"
#include "app/rankingcommands.h"
#include "app/rankinghost.h"
#include "app/settingsstore.h"
#include "indicators/customhost.h"
#include "indicators/customindicator.h"
#include "indicators/indicatorregistry.h"
#include "indicators/bandoverlays.h"
#include "indicators/pricedisplays.h"
#include "platform/ui/dialog.h"

#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class HistoricalDataBase;
class TButton;
class TCheckBox;
class TComboBox;
class TDownloadDialog;
class TEdit;
class TListBox;
class TMenu;
class TRadioButton;
class TStatic;
class TWaitWin;
class QTextBrowser;
class xyPlotWin;

constexpr int mainDialogId = 2000;

// Control ids of dialog 2000.
namespace mainctl {
constexpr int plot = 101, indicator = 102, ticker = 104, sort = 108;
constexpr int closingPrices = 110, candlesticks = 111, bars = 112, equivolume = 113, candlevolume = 130;
constexpr int grid = 114, portfolio = 117, startDate = 118, plotLength = 120;
constexpr int param1 = 122, label1 = 123, param2 = 124, setValues = 125, label2 = 127, param3 = 128, label3 = 129;
constexpr int bandPeriod = 131, restoreDefault = 139, bandWidth = 145, bandNumber = 147, ascending = 148;
constexpr int bandList = 150, smoothed = 151;
constexpr int addPortfolio = 126, removePortfolio = 144, addTicker = 135, removeTicker = 134, savePortfolio = 136;
constexpr int update = 143;
} // namespace mainctl

// The symbol-switch notification of a chart window (control id 8, code 0).
constexpr int chartSwitchNotification = 8;
// The timer that ends a custom indicator run that takes too long.
constexpr UINT customRunTimer = 2;
constexpr UINT customRunMilliseconds = 30000;

enum class IndexingMode { Always = 0, Never = 1, Ask = 2 };

class TQuorvelDlgClient : public TDialog, public customIndicatorHost, public rankingHost {
public:
    explicit TQuorvelDlgClient(TWindow* parent);
    ~TQuorvelDlgClient() override;

    // Makes the window and runs the whole start-up: indicator list, settings,
    // portfolios, database.
    bool Create() override;
    // Writes the indicator list and the portfolios and closes the help
    // window; Enter held down plots instead; refused while a computation runs.
    bool CanClose() override;
    // Escape and the close box close through CanClose, as File > Exit does.
    void CmCancel() override;
    void EvClose() override;

    // Commands.
    void plotSelected();
    void exitCommand();
    // Writes "kestrova.ini", or says why it could not be written.
    platform::Rewrite writeSettings();
    void setDefaultCommand();
    // The Sort button: the portfolio's symbols in ranking order in the ticker box.
    void sortPortfolio();
    // Sort Database: every symbol of the open database ranked into
    // "sortres.txt" and the portfolio "sort results", as the user chooses.
    void sortDatabase();
    // Portfolio Update and Get History: a download dialog, then the import of
    // the quote file it converted (only after it ended with OK).
    void updatePortfolioQuotes();
    void getHistory();

    // For the ranking and download commands. Each computing command first takes
    // a token of the guard (refused, with a message, while another runs).
    computationGuard& guard() { return computations; }
    // Registers name (its portfolio file, the open database) in the registry,
    // writes "portfolios.ini", lists the name and makes it current with its
    // symbols loaded; false, saying why, without an open database or for a name
    // or path that cannot be registered.
    bool registerAndSelectPortfolio(const std::string& name, const std::string& portfolioFile);
    // Imports a quote text file into the open database under a wait window
    // (message "Updating Database -- Please Wait"), the frame hidden meanwhile;
    // the caller holds the guard's token for the whole command.
    bool importQuoteFile(const std::string& path, const computationGuard::token& running);

    // The value of a number edit: 0 when disabled, -1 when empty, else the
    // leading digits of its first 6 characters.
    static int readEditInt(const TEdit& edit);

    // customIndicatorHost.
    std::string programDirectory() const override { return programDir; }
    customIndicatorMap& customIndicators() override { return customDefinitions; }
    customIndicator& customIndicatorInstance() override { return customInstance; }
    int findIndicatorEntry(const std::string& name) const override;
    void deleteIndicatorEntry(int index) override;
    void addIndicatorEntry(const std::string& name) override;
    std::string selectedIndicatorEntry() const override;
    bool isIndicatorMenuItemChecked(const std::string& text) const override;
    void indicatorChanged() override;
    TWindow* dialogParent() override { return this; }

    // rankingHost.
    TWindow* rankingOwner() override { return this; }
    void rankingProgress(TWaitWin* window) override { waitWindow = window; }
    void armCustomRunTimer() override { SetTimer(customRunTimer, customRunMilliseconds); }
    void disarmCustomRunTimer() override { KillTimer(customRunTimer); }

    // State that tests and the frame read.
    const std::shared_ptr<HistoricalDataBase>& openedDatabase() const { return database.handle(); }
    const std::string& currentPortfolioName() const { return currentPortfolio; }
    const portfolioRegistry& portfolioList() const { return portfolios; }
    bool helpIsOpen() const;
    QTextBrowser* helpWindow() const;
    const std::vector<std::string>& portfolioSymbols() const { return portfolioTickers; }
    const std::map<std::string, std::string>& settingsMap() const { return settings.values(); }
    IndexingMode indexing() const { return indexingMode; }
    bool computing() const { return computations.busy(); }
    // The progress window of the long operation now running, or nullptr.
    TWaitWin* progressWindow() const { return waitWindow; }
    const std::string& rankingDate() const { return sortDate; }
    xyPlotWin* lastPlotWindow() const { return lastChart; }
    const indicatorRegistry& indicators() const { return registry; }
    plotType* findBand(const std::string& name) const;

private:
    // Start-up and closing.
    void buildIndicatorMenuIds();
    void readIndicatorList();
    platform::Rewrite writeIndicatorList();
    void openDefaultDatabase();
    void readIndex();
    void setFrameCaption(const std::string& caption);

    // Settings file.
    void readSettings();
    void applyFirstRunDefaults();
    void applySettings();
    void selectDefaultPortfolio();

    // Portfolios.
    void readPortfolios();
    platform::Rewrite writePortfolios();
    void createPortfolioCommand();
    void createPortfolio();
    void addPortfolio();
    void removePortfolio();
    void addTicker();
    void removeTicker();
    void savePortfolio();
    // The portfolio box's edit text if it can name a registration; else says why.
    std::optional<std::string> portfolioNameToRegister();
    std::vector<std::string> tickerBoxItems() const;
    // Writes the ticker box's items to a portfolio file, with what `extras`
    // kept of the file as read; says what failed or was left out.
    bool writeTickerBox(const std::string& path, const portfolioRegistry::fileExtras& extras);
    // The portfolio's name and the file chosen in a dialog titled dialogTitle
    // (the platform's open title when empty).
    std::optional<std::pair<std::string, std::string>> askPortfolioNameAndFile(const std::string& dialogTitle = {});
    // The path chosen in a file-open dialog; nothing after a cancel (a failure says so).
    std::optional<std::string> runFileDialog(const char* filter, UINT flags, const std::string& title = {});
    // The directory of a path, with its final separator; empty for a bare name.
    static std::string directoryOfPath(const std::string& path);
    void useSamplePortfolio();
    void portfolioChanged();
    void loadPortfolio();
    void tickerChanged();
    // Tells that a file the user keeps was refused at reading (the plain-file
    // rule), once until it is read again without a refusal.
    void tellUnreadable(const platform::FileRead& read, const std::string& name, const std::string& caption);
    bool samplePortfolioUsable();

    // Databases.
    bool validateDatabaseName(const std::string& path);
    void setIndexingMode(IndexingMode mode);
    void openDatabase();
    void newDatabase();
    void updateFromFile();
    // Says "Please open a database." when none is open.
    bool refuseWithoutDatabase();
    // Refuses (saying so) a quote text file that is one of the open database's own files.
    bool isOwnDatabaseFile(const std::string& path);
    // Runs operation under a wait window showing message, the frame hidden meanwhile.
    template <class Operation>
    auto underWaitWindow(const std::string& message, Operation operation);

    // Indicators menu and parameters.
    void restoreDefaults();
    void setValues();
    void toggleIndicator(int id);
    plotType* selectedIndicatorObject();

    // Help menu and the edit commands.
    void showAbout();
    void helpContents();
    void closeHelp();
    void editCommand(int id);

    // Ranking and downloads.
    rankingCommands rankingOnOpenDatabase();
    rankingChoice rankingChoiceOfControls() const;
    // Runs a download dialog modally in the program directory; after OK,
    // imports the quote file it wrote there.
    void downloadAndImport(TDownloadDialog& dialog, const char* quoteFile, const computationGuard::token& running);

    // Indicators.
    plotType* indicatorObject(const std::string& name);
    priceDisplay& selectedPriceDisplay();
    void replot(TWindow* sender);
    void customRunTimedOut(UINT timerId);
    void editCustomIndicatorsCommand();

    // Plot, split by its stages.
    struct PlotChoices;
    bool readPlotChoices(PlotChoices& choices);
    bool runBarLoop(PlotChoices& choices);
    void handToChart(PlotChoices& choices);
    bool chartStillOpen(const xyPlotWin* chart) const;

    std::string editText(const TEdit& edit) const;
    parameterEdits parameterEditList() { return {&edit1Adapter, &edit2Adapter, &edit3Adapter}; }

    // Controls.
    TButton* plotButton;
    TEdit* parameterEdit3;
    TRadioButton* barsRadio;
    TRadioButton* closingPricesRadio;
    TRadioButton* candleSticksRadio;
    TRadioButton* equivolumeRadio;
    TRadioButton* candleVolumeRadio;
    TCheckBox* gridCheck;
    TCheckBox* ascendingCheck;
    TCheckBox* smoothedCheck;
    TComboBox* indicatorBox;
    TComboBox* tickerBox;
    TComboBox* portfolioBox;
    TListBox* bandList;
    TStatic* parameterLabel1;
    TStatic* parameterLabel2;
    TStatic* parameterLabel3;
    TEdit* parameterEdit1;
    TEdit* plotLengthEdit;
    TEdit* parameterEdit2;
    TEdit* startDateEdit;
    TEdit* bandPeriodEdit;
    TEdit* bandWidthEdit;
    TEdit* bandNumberEdit;
    TButton* sortButton;
    editParameterAdapter edit1Adapter;
    editParameterAdapter edit2Adapter;
    editParameterAdapter edit3Adapter;

    // The indicator engine's objects.
    indicatorRegistry registry;
    bollingerBands bollinger;
    atrBands atr;
    irmaBands irma;
    std::map<std::string, plotType*> bandRegistry;
    candleSticks candleSticksDisplay;
    bars barsDisplay;
    closingPrices closingPricesDisplay;
    equivolume equivolumeDisplay;
    candleVolume candleVolumeDisplay;
    customIndicator customInstance;
    customIndicatorMap customDefinitions;

    // Menu, directories, portfolios, settings.
    std::unique_ptr<TMenu> frameMenu;
    std::map<std::string, int> indicatorMenuIds;
    std::string programDir;
    std::string databasePath;
    std::string currentPortfolioFile;
    std::string currentPortfolio;
    std::string currentSymbol;
    portfolioRegistry portfolios;
    std::set<std::string> portfolioTickerSet;
    std::vector<std::string> portfolioTickers;
    portfolioRegistry::fileExtras portfolioFileExtras; // what Save writes back beside the symbols
    platform::RefusalsTold unreadableTold;
    std::string fileDialogDirectory;
    settingsStore settings;
    IndexingMode indexingMode = IndexingMode::Ask;
    bool indicatorSortable = false;
    std::string sortDate; // yyyymmdd; kept between rankings
    TWaitWin* waitWindow = nullptr;

    databaseSession database;
    xyPlotWin* lastChart = nullptr;
    bool replotRequested = false;
    computationGuard computations;
    QPointer<QTextBrowser> helpBrowser;
};
