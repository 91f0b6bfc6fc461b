#include "database/tickerfields.h"

#include "database/dbfiles.h"

namespace {

enum class Adjust { DividePrice, MultiplyVolume };

void appendField(std::vector<double>& series, bool& present, std::string_view field, double factor, Adjust adjust)
{
    if (field.empty()) {
        present = false;
        return;
    }
    const double value = dbfile::parseNumber(field);
    series.push_back(adjust == Adjust::DividePrice ? value / factor : value * factor);
}

} // namespace

void appendOpen(Ticker& ticker, std::string_view field, double factor)
{
    appendField(ticker.open, ticker.hasOpen, field, factor, Adjust::DividePrice);
}
void appendHigh(Ticker& ticker, std::string_view field, double factor)
{
    appendField(ticker.high, ticker.hasHigh, field, factor, Adjust::DividePrice);
}
void appendLow(Ticker& ticker, std::string_view field, double factor)
{
    appendField(ticker.low, ticker.hasLow, field, factor, Adjust::DividePrice);
}
void appendClose(Ticker& ticker, std::string_view field, double factor)
{
    appendField(ticker.close, ticker.hasClose, field, factor, Adjust::DividePrice);
}
void appendVolume(Ticker& ticker, std::string_view field, double factor)
{
    appendField(ticker.volume, ticker.hasVolume, field, factor, Adjust::MultiplyVolume);
}
