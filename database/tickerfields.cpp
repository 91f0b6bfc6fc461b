/*
 * Turns a record's fields into split-adjusted values on a Ticker's series. Text fields go through
 * appendPrice, which on an empty field clears that series' flag and appends nothing. Values that
 * come already read are appended as they are.
 */
#include "database/tickerfields.h"

#include "database/dbfiles.h"

namespace {

void appendPrice(std::vector<double>& series, bool& present, std::string_view field, double factor)
{
    if (field.empty()) {
        present = false;
        return;
    }
    series.push_back(dbfile::parseNumber(field) / factor);
}

} // namespace

void appendOpen(Ticker& ticker, std::string_view field, double factor)
{
    appendPrice(ticker.open, ticker.hasOpen, field, factor);
}
void appendHigh(Ticker& ticker, std::string_view field, double factor)
{
    appendPrice(ticker.high, ticker.hasHigh, field, factor);
}
void appendLow(Ticker& ticker, std::string_view field, double factor)
{
    appendPrice(ticker.low, ticker.hasLow, field, factor);
}
void appendClose(Ticker& ticker, std::string_view field, double factor)
{
    appendPrice(ticker.close, ticker.hasClose, field, factor);
}
void appendVolume(Ticker& ticker, double volume, double factor) { ticker.volume.push_back(volume * factor); }

// With factor 2, an open of 100 is stored as 50 and a volume of 1000 as 2000.
void appendValues(Ticker& ticker, const PlainRecord& record, double factor)
{
    ticker.open.push_back(record.open / factor);
    ticker.high.push_back(record.high / factor);
    ticker.low.push_back(record.low / factor);
    ticker.close.push_back(record.close / factor);
    ticker.volume.push_back(record.volume * factor);
}
