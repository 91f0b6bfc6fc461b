#pragma once
// The custom indicator definitions file, "custom.ini" in the program
// directory: one record per definition, in map order. Free-text lines carry a
// leading "*" so that an empty text never makes an empty line; numbers and
// flags are read by stream extraction.

#include "indicators/customparms.h"
#include "platform/base/replacefile.h"

#include <string>

inline constexpr const char* customIndicatorsFileName = "custom.ini";

// Adds the definitions of the file to the map (a later one replaces an earlier
// one of the same name). A flag that is not 0 or 1, a number that does not
// parse or a record cut short ends the reading; the definition being read is
// dropped and the ones before it stay. A record with an empty name is read
// past and not kept. Returns false, leaving the map as it was, when the file
// cannot be opened; `why`, when given, then says why what stood at the path
// was refused (it stays empty when nothing was there).
bool readCustomIndicators(const std::string& path, customIndicatorMap& definitions, std::string* why = nullptr);

// Replaces the file whole with every definition in map order (see
// platform::replaceTextFile). Refused when the file is read-only or not a plain
// file, or anything failed; the old file is then unchanged.
platform::Rewrite writeCustomIndicators(const std::string& path, const customIndicatorMap& definitions);
