/*
 * Runs the Get History dialog. Update or Enter first checks for a ticker and takes the chosen
 * source and filter through recordChoice. It then builds the request path from the source URL, the
 * ticker and a yymmdd date range, and hands one history request to download. The converter it
 * passes stamps every line with the upper-case ticker. The dialog closes with IDOK only when
 * fetchHistory returned 0.
 */
#include "download/gethistory.h"

#include "database/dbfiles.h"
#include "download/httprequest.h"
#include "download/urltemplate.h"
#include "platform/base/clock.h"
#include "platform/ui/edit.h"
#include "platform/ui/qttext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int tickerId = 109, fromId = 110, toId = 111;
constexpr UINT urlLimit = 79;
constexpr std::size_t urlChars = 255;
constexpr UINT dateChars = 6;
constexpr UINT tickerChars = dbfile::kMaxSymbolLength;

// The year is taken modulo 100, so year 2024, month 3, day 7 gives "240307".
std::string yymmdd(int year, int month, int day)
{
    char text[40]; // room for any three ints, though the fields are two digits
    std::snprintf(text, sizeof text, "%02d%02d%02d", year % 100, month, day);
    return text;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

HistoryRange defaultHistoryRange()
{
    const std::tm today = platform::localNow();
    const int year = today.tm_year + 1900;
    const int month = today.tm_mon + 1;
    int day = today.tm_mday;
    // Today can be 29 February only in a leap year, and the year before one never is one, so the
    // start moves to the 28th: on 29 February 2024 the range is "230228" to "240229".
    if (month == 2 && day == 29 && !isLeapYear(year - 1))
        day = 28;
    return {yymmdd(year - 1, month, day), yymmdd(year, month, today.tm_mday)};
}

TGetHistoryWin::TGetHistoryWin(TWindow* parent, int resId)
    : TDownloadDialog(parent, resId, "hsources.txt", urlLimit)
{
    tickerEdit = new TEdit(this, tickerId, tickerChars);
    fromEdit = new TEdit(this, fromId, dateChars);
    toEdit = new TEdit(this, toId, dateChars);
    onCommand(updateId, [this] { runDownload(); });
    // Enter presses Update, never a plain OK that would skip the download.
    onCommand(IDOK, [this] { runDownload(); });
}

void TGetHistoryWin::runDownload()
{
    if (downloading())
        return; // the messages handled while it waits may press Update again
    // An empty ticker leaves the dialog open, so the user can fill it in and press Update again.
    if (tickerEdit->GetText().empty())
        return;
    const auto choice = recordChoice(urlChars);
    if (!choice)
        return;
    Destroy(fetchHistory(choice->filter, choice->url) == 0 ? IDOK : IDCANCEL);
}

int TGetHistoryWin::fetchHistory(const std::string& filterName, const std::string& url)
{
    const std::string host = urlHost(url);
    const std::string pathTemplate = urlPath(url);
    // The ticker goes into the query as typed, only percent-encoded, but into the converted lines
    // in upper case.
    const std::string ticker = platform::leadingCharacters(tickerEdit->GetText(), tickerChars);
    Filter converter(filters.fieldsOf(filterName));
    converter.setFixedSymbol(upperCase(ticker));
    HistoryRange range{fromEdit->GetText().substr(0, dateChars), toEdit->GetText().substr(0, dateChars)};
    // Either box empty replaces both dates, so a lone from date is dropped as well.
    if (range.from.empty() || range.to.empty())
        range = defaultHistoryRange();
    const std::string path = expandQueryPlaceholders(pathTemplate, range.from, range.to, ticker);
    return download(converter, host, "histtmp.txt", "history.txt", [&](std::ostream& raw, RequestWatch& watch) {
        return sendHistoryRequest(host, path, raw, watch) == 0;
    });
}
