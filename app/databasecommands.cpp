// The File menu's database commands: Open, New, Update from File, and the
// import of a quote file under a wait window that the download commands use.

#include "app/maindialog.h"

#include "database/historicaldatabase.h"
#include "database/waitwin.h"
#include "platform/base/uiservices.h"
#include "platform/ui/desktopopen.h"
#include "platform/ui/filedialog.h"

#include <filesystem>

namespace {
constexpr const char* databaseFilter =
    "Indexed Text Files (*.nxt)|*.nxt|Symbol Files (*.sym)|*.sym|All Files         (*.*)|*.*|";
constexpr const char* quoteFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr UINT mustExist = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr const char* updatingMessage = "Updating Database -- Please Wait";

bool hasSymbolFileExtension(const std::string& path)
{
    return std::filesystem::path(path).extension() == ".sym";
}

// The main frame is hidden and the other windows (charts), which take no
// input meanwhile, show the wait cursor while a database operation runs;
// the frame comes back however the operation ends.
class busyFrame {
public:
    explicit busyFrame(TWindow& dialog) : frame_(dialog.GetParent())
    {
        dialog.UpdateWindow();
        if (frame_)
            frame_->ShowWindow(SW_HIDE);
    }
    ~busyFrame()
    {
        if (frame_)
            frame_->ShowWindow(SW_RESTORE);
    }
    busyFrame(const busyFrame&) = delete;
    busyFrame& operator=(const busyFrame&) = delete;

private:
    const platform::WaitCursor waitCursor_;
    TWindow* frame_;
};

} // namespace

std::string TQuorvelDlgClient::directoryOfPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> TQuorvelDlgClient::runFileDialog(const char* filter, UINT flags, const std::string& title)
{
    TOpenSaveDialog::TData data(flags, filter, fileDialogDirectory, "*");
    const int result = TFileOpenDialog(this, data, title).Execute();
    std::error_code error;
    std::filesystem::current_path(programDir, error);
    if (result != IDOK || data.FileName.empty()) {
        if (data.Error != 0)
            MessageBox(this, "GetOpenFileName returned Error #" + std::to_string(data.Error), "WARNING",
                       MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    return data.FileName;
}

template <class Operation>
auto TQuorvelDlgClient::underWaitWindow(const std::string& message, Operation operation)
{
    // The wait window comes before the main window goes, and the main window
    // comes back before the wait window goes: while the user stays, a window
    // of the program holds the keyboard throughout, and the window manager
    // never hands it to another program, which the window shown next would
    // have to take it back from.
    TWaitWin wait(this, 1);
    wait.Create();
    wait.setMessage(message);
    auto result = [&] {
        const busyFrame busy(*this);
        // The window is lent only while it lives, however the operation ends.
        struct lentWindow {
            TWaitWin*& slot;
            ~lentWindow() { slot = nullptr; }
        } const lent{waitWindow = &wait};
        return operation(&wait);
    }();
    wait.Destroy();
    return result;
}

bool TQuorvelDlgClient::refuseWithoutDatabase()
{
    if (database)
        return false;
    MessageBox(this, "Please open a database.", "DATA ERROR", MB_OK | MB_ICONWARNING);
    return true;
}

bool TQuorvelDlgClient::isOwnDatabaseFile(const std::string& path)
{
    if (!database.isOwnFile(path))
        return false;
    MessageBox(this, path + " is a file of the open database.", "Filename Error", MB_OK | MB_ICONWARNING);
    return true;
}

void TQuorvelDlgClient::openDatabase()
{
    const auto running = computations.tryStart("Open");
    if (!running)
        return;
    const std::optional<std::string> path = runFileDialog(databaseFilter, mustExist);
    if (!path)
        return;
    if (hasSymbolFileExtension(*path)) {
        if (!platform::openWithDesktopApplication(*path))
            MessageBox(this, "No text editor could be started for " + *path + ".", "WARNING",
                       MB_OK | MB_ICONWARNING);
        return;
    }
    fileDialogDirectory = directoryOfPath(*path);
    if (!validateDatabaseName(*path))
        return;
    database.open(*path);
    const std::shared_ptr<HistoricalDataBase> held = database.handle();
    {
        const busyFrame busy(*this);
        readIndex();
        held->writeSymbolFile();
    }
    setFrameCaption("Kestrova - using " + *path);
}

void TQuorvelDlgClient::newDatabase()
{
    const auto running = computations.tryStart("New");
    if (!running)
        return;
    const std::optional<std::string> textPath = runFileDialog(quoteFileFilter, mustExist);
    if (!textPath)
        return;
    fileDialogDirectory = directoryOfPath(*textPath);
    // Creation itself refuses the new database's own files.
    if (isOwnDatabaseFile(*textPath))
        return;
    if (underWaitWindow("Converting and Indexing -- Please Wait.",
                        [&](TWaitWin* wait) { return database.create(*textPath, wait); })) {
        setFrameCaption("Kestrova -- using " + database.fileName());
        database->writeSymbolFile();
    }
}

void TQuorvelDlgClient::updateFromFile()
{
    if (refuseWithoutDatabase())
        return;
    const auto running = computations.tryStart("Update from File");
    if (!running)
        return;
    const std::optional<std::string> path = runFileDialog(quoteFileFilter, mustExist);
    if (!path)
        return;
    fileDialogDirectory = directoryOfPath(*path);
    if (isOwnDatabaseFile(*path))
        return;
    if (importQuoteFile(*path, *running))
        database->writeSymbolFile();
}

bool TQuorvelDlgClient::importQuoteFile(const std::string& path, const computationGuard::token&)
{
    if (refuseWithoutDatabase())
        return false;
    const std::shared_ptr<HistoricalDataBase> held = database.handle();
    return underWaitWindow(updatingMessage, [&](TWaitWin* wait) { return held->updateFromText(path, wait); });
}
