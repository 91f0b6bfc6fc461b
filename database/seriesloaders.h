#pragma once
// Reading the newest records of one symbol into caller arrays, split-adjusted,
// for ranking symbols by an indicator's last value.

#include "database/dbfiles.h"

#include <istream>
#include <string>

class RecordReader;

// Fills the arrays (room for `count` values each) with the newest loadable
// records among `offsets`, oldest first, so that slot count - 1 holds the
// newest. Records that cannot be loaded are passed over; slots left without a
// record are 0. Returns how many slots hold a record (they are the last ones).
int loadOhlcvSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count);

// The same from a record reader (the ranking's read).
int loadOhlcvSeries(RecordReader& records, const std::string& symbol, const std::string& recordPath,
                    const OffsetMap& offsets, double* open, double* high, double* low, double* close, double* volume,
                    int count);

// The same for high, low and close only.
int loadHlcSeries(std::istream& records, const std::string& symbol, const std::string& recordPath,
                  const OffsetMap& offsets, double* high, double* low, double* close, int count);
