// Start-up and closing of the main dialog, and its indicator list "standard.ini".

#include "platform/base/linereader.h"
#include "app/maindialog.h"

#include "platform/base/replacefile.h"

#include "database/historicaldatabase.h"
#include "database/waitwin.h"
#include "indicators/customcommand.h"
#include "platform/base/keystate.h"
#include "platform/base/plainfile.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/frame.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menu.h"

#include <filesystem>
#include <sstream>

namespace {
constexpr const char* indicatorListFile = "standard.ini";
constexpr const char* indicatorsPopup = "&Indicators";
} // namespace

bool TQuorvelDlgClient::Create()
{
    const bool created = TDialog::Create();

    if (auto* frame = dynamic_cast<TFrameWindow*>(GetParent()))
        frameMenu = std::make_unique<TMenu>(frame->GetMenu());
    buildIndicatorMenuIds();
    for (const auto& object : registry.indicators()) {
        const auto id = indicatorMenuIds.find(object->catalogueRow().displayName);
        if (id != indicatorMenuIds.end())
            frameMenu->CheckMenuItem(id->second, MF_BYCOMMAND | MF_UNCHECKED);
    }
    indicatorBox->ClearList();
    indicatorBox->SetText({});
    ascendingCheck->Uncheck();

    readIndicatorList();
    if (indicatorBox->FindExactString("None", -1) < 0)
        indicatorBox->AddString("None");
    for (const auto& [name, object] : bandRegistry)
        bandList->AddString(name);

    std::error_code error;
    programDir = std::filesystem::current_path(error).string();
    if (programDir.empty() || programDir.back() != '/')
        programDir += '/';

    loadCustomIndicators(*this);
    for (const auto& [name, definition] : customDefinitions)
        if (indicatorBox->FindExactString(name, -1) < 0 && isActiveCustomIndicator(customDefinitions, name))
            indicatorBox->AddString(name);

    readSettings();
    indicatorChanged();
    openDefaultDatabase();

    if (auto* frame = dynamic_cast<TFrameWindow*>(GetParent()))
        frame->SetStyle(WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EnableWindow(true);
    FocusFirstControl(); // a control with a mark of its own, never the dialog
    return created;
}

// The command id of every item of the Indicators menu's submenus, by item text.
void TQuorvelDlgClient::buildIndicatorMenuIds()
{
    if (!frameMenu || !frameMenu->IsOK())
        return;
    for (int pos = 0; pos < frameMenu->GetMenuItemCount(); ++pos) {
        if (stripBlanks(frameMenu->GetMenuString(pos, MF_BYPOSITION)) != indicatorsPopup)
            continue;
        const TMenu popup(frameMenu->GetSubMenu(pos));
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            const TMenu submenu(popup.GetSubMenu(i));
            if (!submenu.IsOK())
                continue;
            for (int j = 0; j < submenu.GetMenuItemCount(); ++j) {
                const int id = static_cast<int>(submenu.GetMenuItemID(j));
                indicatorMenuIds[stripBlanks(submenu.GetMenuString(j, MF_BYPOSITION))] = id;
                onCommand(id, [this, id] { toggleIndicator(id); });
            }
        }
        return;
    }
}

// Fills the indicator box from "standard.ini" and checks the menu items of
// the names it lists.
void TQuorvelDlgClient::readIndicatorList()
{
    const platform::FileRead read = platform::readPlainFile(indicatorListFile);
    tellUnreadable(read, indicatorListFile, "Kestrova error");
    if (!read)
        return;
    std::istringstream in(read.text());
    std::string line;
    bool any = false;
    while (readSettingsLine(in, line)) {
        const std::string name = stripBlanks(line);
        const auto id = indicatorMenuIds.find(name);
        if (id != indicatorMenuIds.end() && frameMenu)
            frameMenu->CheckMenuItem(id->second, MF_BYCOMMAND | MF_CHECKED);
        indicatorBox->AddString(name);
        any = true;
    }
    if (!any) // an empty list file still stands for one (empty) name
        indicatorBox->AddString("");
}

platform::Rewrite TQuorvelDlgClient::writeIndicatorList()
{
    return platform::replaceSmallTextFile(programDir + indicatorListFile, [this](std::ostream& out) {
        for (int i = 0; i < indicatorBox->GetCount(); ++i) {
            const std::string name = stripBlanks(indicatorBox->GetString(i));
            if (!isActiveCustomIndicator(customDefinitions, name))
                out << name << '\n';
        }
    });
}

void TQuorvelDlgClient::setFrameCaption(const std::string& caption)
{
    if (GetParent())
        GetParent()->SetCaption(caption);
}

// Opens the default portfolio's database (the sample when its path is not a
// database) unless the portfolio selection already did, and reads its index
// as the indexing setting says.
void TQuorvelDlgClient::openDefaultDatabase()
{
    if (databasePath.empty())
        return;
    if (!validateDatabaseName(databasePath)) {
        // The sample is opened only when it is there, so the caption never
        // names a database that is not open.
        std::error_code error;
        if (std::filesystem::exists("sample.nxt", error)) {
            database.open("sample.nxt");
            setFrameCaption("Kestrova - sample.nxt");
        }
        return;
    }
    database.open(databasePath);
    setFrameCaption("Kestrova - " + databasePath);
    readIndex();
    database->writeSymbolFile();
}

void TQuorvelDlgClient::readIndex()
{
    if (indexingMode == IndexingMode::Never)
        return;
    if (indexingMode == IndexingMode::Ask &&
        MessageBox(this, "Read Index? (Faster Updates)", "Indexing Option", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TWaitWin wait(this, 1);
    wait.Create();
    wait.setMessage("Reading Index -- Please Wait");
    database->loadFullIndex(&wait);
    wait.Destroy();
}

bool TQuorvelDlgClient::CanClose()
{
    if (computations.refuseWhileBusy("Exit"))
        return false;
    const bool result = TDialog::CanClose();
    if (GetKeyState(VK_RETURN) < 0) {
        plotSelected();
        return false;
    }
    if (result)
        closeHelp();
    // The program is closing: a file that cannot be saved is said, since
    // nothing later will try again.
    if (databasePath.empty() || !settings.contains("PORTFOLIO"))
        platform::warnWhenNotWritten(this, writeSettings(), settingsStore::fileName, "Kestrova error");
    platform::warnWhenNotWritten(this, writeIndicatorList(), indicatorListFile, "Kestrova error");
    platform::warnWhenNotWritten(this, writePortfolios(), portfolioRegistry::fileName, "Kestrova error");
    return result;
}

// Escape and the close box end the program the way File > Exit does, so what
// closing saves is never lost to a stray key.
void TQuorvelDlgClient::CmCancel()
{
    exitCommand();
}

void TQuorvelDlgClient::EvClose()
{
    exitCommand();
}

void TQuorvelDlgClient::exitCommand()
{
    CloseWindow(1);
}
