// Quote editing: a double click on a bar swaps the annotation controls for
// the fields of that bar's stored quote; Commit stores what the user changed
// and swaps them back.

#include "chartwindow/xyplotwin.h"

#include "database/historicaldatabase.h"
#include "platform/base/uiservices.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* fieldNames[] = {"Open", "High", "Low", "Close", "Volume"};

// Digits with at most one decimal point: the numbers a stored quote holds.
bool isQuoteNumber(const std::string& text)
{
    const auto digits = std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    const auto points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && points <= 1 && digits + points == static_cast<long>(text.size());
}

} // namespace

// The database is the main dialog's: once it was closed or replaced there is
// no quote to read or write, and the user is told so.
std::shared_ptr<HistoricalDataBase> xyPlotWin::openDatabaseOrSay()
{
    std::shared_ptr<HistoricalDataBase> opened = lockDatabase();
    if (!opened)
        MessageBox(this, "No database is currently open.", "Kestrova error", MB_OK | MB_ICONWARNING);
    return opened;
}

std::array<TEdit*, 5> xyPlotWin::valueEdits() const { return {openEdit, highEdit, lowEdit, closeEdit, volumeEdit}; }

void xyPlotWin::EvLButtonDblClk(UINT, const TPoint& point)
{
    const TPoint origin = priceHitDC.GetViewportOrg();
    const TSize extent = priceHitDC.GetViewportExt();
    if (!priceSeries || point.x < origin.x || point.x >= origin.x + extent.cx || point.y < origin.y ||
        point.y >= origin.y + extent.cy)
        return;
    const std::shared_ptr<HistoricalDataBase> quotesDatabase = openDatabaseOrSay();
    if (!quotesDatabase)
        return;
    const int bar = dateIndexAt(point);
    EditedQuote quote{symbol, barDates[bar], {}};
    auto& [open, high, low, close, volume] = quote.stored;
    // A quote that cannot be read leaves its fields empty; Commit then has nothing to rewrite.
    quotesDatabase->readQuote(quote.symbol, quote.date, open, high, low, close, volume);

    showQuoteControls(true);
    showAnnotationControls(false);

    dateEdit->SetText(quote.date);
    const std::array<TEdit*, 5> fields = valueEdits();
    for (size_t k = 0; k < quote.stored.size(); ++k)
        fields[k]->SetText(quote.stored[k]);
    editedQuote = std::move(quote);
}

void xyPlotWin::commitQuote()
{
    if (!editedQuote)
        return;
    const std::shared_ptr<HistoricalDataBase> quotesDatabase = openDatabaseOrSay();
    if (!quotesDatabase)
        return;
    // The quote the fields belong to now: a message box shown on the way lets
    // the user double-click another bar, which the fields then show instead.
    const EditedQuote target = *editedQuote;
    const std::array<TEdit*, 5> fields = valueEdits();
    std::array<std::string, 5> edited = target.stored;
    bool changed = false;
    for (size_t k = 0; k < edited.size(); ++k) {
        const std::string typed = fields[k]->GetText();
        if (typed == target.stored[k])
            continue; // kept exactly as stored
        // A field that is no number would make the whole symbol unplottable.
        if (!isQuoteNumber(typed)) {
            MessageBox(this, std::string("Please enter a number in the ") + fieldNames[k] +
                                 " field; the quote was not stored.",
                       "Quote Error", MB_OK | MB_ICONWARNING);
            fields[k]->SetFocus();
            return;
        }
        edited[k] = typed;
        changed = true;
    }
    if (changed) {
        const auto& [open, high, low, close, volume] = edited;
        // The database tells the user why a quote was not written; quote
        // editing then stays on with the fields as typed.
        if (!quotesDatabase->replaceQuote(target.symbol, target.date, open, high, low, close, volume))
            return;
    }
    if (editedQuote && editedQuote->symbol == target.symbol && editedQuote->date == target.date)
        leaveQuoteEditing();
}

void xyPlotWin::leaveQuoteEditing()
{
    editedQuote.reset();
    showQuoteControls(false);
    showAnnotationControls(true);
}

void xyPlotWin::showQuoteControls(bool show)
{
    for (TWindow* control : std::initializer_list<TWindow*>{dateLabel, openLabel, highLabel, lowLabel, closeLabel,
                                                            volumeLabel, dateEdit, openEdit, highEdit, lowEdit,
                                                            closeEdit, volumeEdit, commitButton})
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    commitButton->EnableWindow(show);
}
