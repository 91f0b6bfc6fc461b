/*
 * Fills the source, filter and URL controls of the download dialogs from the filters and sources
 * files at setup, and keeps the URL and filter in step with the chosen source. recordChoice checks
 * the shown choice and stores it in the sources file. download first checks that the filter can
 * plan a conversion, then opens the raw file, runs the caller's requests and converts the result
 * with applyFilter, reporting each failure in a message box. The downloading_ and cancelRequested_
 * flags link cancel to a running download: while one runs, Cancel only sets the flag that the
 * request watch polls.
 */
#include "download/downloaddialog.h"

#include "database/dbfiles.h"
#include "download/converter.h"
#include "platform/base/plainfile.h"
#include "platform/base/replacefile.h"
#include "platform/base/socket.h"
#include "platform/base/uiservices.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/edit.h"
#include "platform/ui/inputhold.h"

#include <cerrno>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <ostream>

namespace {

constexpr std::size_t nameChars = 26;
constexpr UINT comboLimit = 23;
constexpr const char* filterFile = "filters.txt";

void warn(TWindow* owner, const std::string& text, const std::string& caption)
{
    MessageBox(owner, text, caption, MB_OK | MB_ICONWARNING);
}

// Words the message after the step the watch reports; any failure other than lookup, connection or
// too-large reads as an incomplete reply.
void reportConnectionFailure(TWindow* owner, const std::string& host, const RequestWatch& watch)
{
    const std::string name = "\"" + host + "\"";
    // The shift gives whole mebibytes, rounding down: a limit of 33554432 bytes shows as 32 MB.
    const std::string step =
        watch.failure == RequestFailure::lookup       ? "The name lookup of " + name + " failed."
        : watch.failure == RequestFailure::connection ? "No connection to " + name + " was made."
        : watch.failure == RequestFailure::tooLarge
            ? "The reply from " + name + " was too large: a download takes at most " +
                  std::to_string(watch.replyLimit >> 20) + " MB."
            : "No whole reply came from " + name + ".";
    warn(owner, "Sorry, the connection could not be made.\n" + step, "Update Client Error");
}

// linesText(1) gives "1 line"; linesText(0) and linesText(3) give "0 lines" and "3 lines".
std::string linesText(long count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

// Which converted lines the import would skip, and for which symbols.
std::string unstorableLinesMessage(const ConvertedLines& converted)
{
    const long tooLong = converted.tooLong();
    const std::string rule = "longer than the " + std::to_string(dbfile::kMaxQuoteLineLength) +
                             " characters a stored quote line holds (date, symbol, prices and volume)";
    // With written 5 and tooLong 5 the text says nothing was imported; with written 5 and tooLong
    // 2 it reads "2 lines of the 5 converted…" and says the rest are imported.
    std::string text = tooLong == converted.written
                           ? "None of the " + linesText(converted.written) + " converted from the download can be stored: " +
                                 (tooLong == 1 ? "it is " : "each is ") + rule + ". Nothing was imported."
                           : linesText(tooLong) + " of the " + std::to_string(converted.written) +
                                 " converted from the download cannot be stored: " + (tooLong == 1 ? "it is " : "each is ") +
                                 rule + ". The others are imported.";
    // One line per symbol, in the map's sorted symbol order.
    for (const auto& [symbol, count] : converted.tooLongBySymbol)
        text += "\n" + symbol + ": " + linesText(count) + " too long";
    return text;
}

} // namespace

// Cancel goes through cancel(), so a running download is stopped rather than the dialog ending
// under it.
TDownloadDialog::TDownloadDialog(TWindow* parent, int resourceId, std::string sourceFile, UINT urlLimit)
    : TDialog(parent, resourceId), sourceFile_(std::move(sourceFile))
{
    urlEdit = new TEdit(this, urlId, urlLimit);
    sourceCombo = new TComboBox(this, sourceId, comboLimit);
    filterCombo = new TComboBox(this, filterId, comboLimit);
    onNotify(sourceId, CBN_SELCHANGE, [this] { selectSource(); });
    onCommand(IDCANCEL, [this] { cancel(); });
}

void TDownloadDialog::SetupWindow()
{
    TDialog::SetupWindow();
    loadChoices(sourceFile_);
}

void TDownloadDialog::loadChoices(const std::string& sourceFile)
{
    std::string why;
    // The same why string serves both reads; each refusal is passed on right after its own read.
    for (const auto& name : filters.read(filterFile, &why))
        filterCombo->AddString(name);
    platform::tellReadRefusal(this, filterFile, filterFile, why, "File Error");
    for (const auto& name : sources.read(sourceFile, &why))
        sourceCombo->AddString(name);
    platform::tellReadRefusal(this, sourceFile, sourceFile, why, "File Error");
    // With at least one source, the current one is selected by a search from index 0, and
    // selectSource is called directly to fill the URL and filter.
    if (sourceCombo->GetCount() > 0) {
        sourceCombo->SetSelString(sources.currentSource(), 0);
        selectSource();
    }
}

void TDownloadDialog::selectSource()
{
    // Without a selection, the current source and the other controls stay as they were.
    if (sourceCombo->GetSelIndex() < 0)
        return;
    const std::string name = sourceCombo->GetSelString().substr(0, nameChars);
    sources.setCurrent(name);
    urlEdit->SetText(sources.url(name));
    filterCombo->SetSelString(sources.filter(name), 0);
}

std::optional<TDownloadDialog::Choice> TDownloadDialog::recordChoice(std::size_t urlChars)
{
    // The source is the combo's edit text, so a newly typed name counts, while the filter is the
    // selected item; each value is cut to its limit.
    Choice choice{sourceCombo->GetText().substr(0, nameChars), filterCombo->GetSelString().substr(0, nameChars),
                  urlEdit->GetText().substr(0, urlChars)};
    // The sources file separates its fields by ",": a name or URL holding one
    // would come back cut.
    if (!fitsSourceField(choice.source)) {
        warn(this, "A source name cannot hold \",\".", "Source Error");
        return std::nullopt;
    }
    if (!fitsSourceField(choice.url)) {
        warn(this, "A source URL cannot hold \",\".", "Source Error");
        return std::nullopt;
    }
    // A failed write is only reported: the choice is still returned, and the download goes on.
    platform::warnWhenNotWritten(this, sources.write(choice.source, choice.filter, choice.url, sourceFile_),
                                 sourceFile_, "File Error");
    return choice;
}

void TDownloadDialog::cancel()
{
    // The request that waits sees the flag at once and fails; the dialog
    // ends when the download returns.
    if (downloading_)
        cancelRequested_ = true;
    else
        Destroy(IDCANCEL);
}

int TDownloadDialog::download(const Filter& filter, const std::string& host, const std::string& rawFile,
                              const std::string& outputFile, const Requests& requests)
{
    // A filter that cannot convert a page is refused before anything is fetched.
    std::string problem;
    // Returning here leaves any earlier raw file untouched.
    if (!planConversion(filter, problem)) {
        warn(this, problem, "Filter Error");
        return -1;
    }
    TSocketManager socketManager;
    // Opened anew only as a plain file: a FIFO in the raw file's place would
    // hold the open until a reader came, and a device would take the page.
    std::string refusal;
    // O_TRUNC empties an earlier raw file, so only this run's replies are converted.
    const int rawDescriptor = platform::openPlainFile(rawFile, O_WRONLY | O_CREAT | O_TRUNC, &refusal);
    if (rawDescriptor < 0) {
        // An empty refusal means the open itself failed, so errno gives the reason.
        const std::string why = refusal.empty() ? std::string(std::strerror(errno)) : refusal;
        warn(this, "Can't write file.\nCannot write " + rawFile + ": " + why + ".", "File Error");
        return -1;
    }
    // The buffer writes in binary to the descriptor and closes it in close() below, whose result
    // shows whether the buffered data reached the file.
    __gnu_cxx::stdio_filebuf<char> rawBuffer(rawDescriptor, std::ios::out | std::ios::binary);
    std::ostream raw(&rawBuffer);
    SetCursor(IDC_WAIT);
    RequestWatch watch{[this] { return cancelRequested_; }};
    downloading_ = true;
    // Reset for each download, so a Cancel from an earlier run does not stop this one.
    cancelRequested_ = false;
    bool fetched = false;
    {
        // Cancel, Escape and the close box stop the download while it waits.
        const platform::AnswersDuringWaits answering(GetHandle());
        fetched = requests(raw, watch);
    }
    // Cleared before the outcome is judged, so from here on Cancel ends the dialog at once.
    downloading_ = false;
    SetCursor(IDC_ARROW);
    // Flushed and closed before the checks, so a late write error shows in raw or rawClosed, and
    // the converter reads a complete file.
    raw.flush();
    const bool rawClosed = rawBuffer.close() != nullptr;
    // Checks run in order: the user's stop is silent, network failures get the connection message,
    // and output failures or stream errors get the write message.
    if (!fetched && watch.failure == RequestFailure::stopped)
        return -1; // the user's own Cancel needs no message
    if (!fetched && watch.failure != RequestFailure::output) {
        reportConnectionFailure(this, host, watch);
        return -1;
    }
    if (!fetched || !raw || !rawClosed) {
        warn(this, "Can't write file.", "File Error");
        return -1;
    }
    const auto converted = applyFilter(filter, this, rawFile, outputFile);
    if (!converted)
        return -1;
    if (converted->tooLong() == 0)
        return 0;
    const bool noneStored = converted->tooLong() == converted->written;
    warn(this, unstorableLinesMessage(*converted), "Data Error");
    // With written 4 and tooLong 4 the result is -1; with written 4 and tooLong 1 the user is
    // warned and the result is 0.
    return noneStored ? -1 : 0; // nothing the import could store: it is not run
}
