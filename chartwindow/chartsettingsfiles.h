#pragma once
// The chart's two settings files: "tickincr.ini" (per symbol: the band
// increment times the band count, the seven band-line states and the band
// offset rule) and "annot.ini" (the overlay, "LAG" and "BANDREADOUT"
// switches shared by every chart). Readers take any stream, or read the file
// under the plain-file rule; the writers replace a file whole as every
// settings file is (platform::replaceSmallTextFile), leave a read-only one,
// or one the plain-file rule refuses, as it is, and say why.

#include "platform/base/plainfile.h"
#include "platform/base/replacefile.h"

#include <array>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

inline constexpr const char* tickIncrementFileName = "tickincr.ini";
inline constexpr const char* annotationSwitchFileName = "annot.ini";

// A band line's state: 0 and 1 draw it with the "band highlight" pen, 2 with the "bands" pen.
inline constexpr int bandLineStateCount = 3;
inline constexpr int defaultBandLineState = 2;
inline constexpr int noBandOffsetRule = 2;
inline constexpr int bandLineStateElements = 7;

// The per-symbol band settings of "tickincr.ini", keyed by the exact symbol.
struct bandSettings {
    std::map<std::string, double> increments;
    std::map<std::string, std::vector<int>> lineStates;
    std::map<std::string, int> extraStates;
};

// Adds the entries of every line (a last one without a line end counts); a
// symbol on several lines takes its last.
// States outside 0..2 are clamped into that range; a line without a symbol
// (an empty file) makes no entry.
void readTickIncrements(std::istream& in, bandSettings& settings);
// One line per entry of settings.increments, in the map's order.
void writeTickIncrements(std::ostream& out, const bandSettings& settings);
// Rewrites the file with the entries of changedSymbols taken from settings
// and every other entry as the file holds it now, so charts open side by side
// keep each other's settings. Refused when the file is read-only, cannot be
// read under the plain-file rule, or could not be written.
platform::Rewrite mergeTickIncrements(const std::string& path, const bandSettings& settings,
                         const std::set<std::string>& changedSymbols);

// The switches of "annot.ini": the names of the overlays that are on, Lag and Band Readout.
struct annotationSwitches {
    std::set<std::string> overlays;
    bool lag = false;
    bool bandReadout = false;
};
// overlayNames are the words that name an overlay; other lines are ignored.
annotationSwitches readAnnotationSwitches(std::istream& in, const std::set<std::string>& overlayNames);
void writeAnnotationSwitches(std::ostream& out, const annotationSwitches& switches);
// Refused when the file is read-only or could not be written.
platform::Rewrite saveAnnotationSwitches(const std::string& path, const annotationSwitches& switches);

// The two files read under the plain-file rule: nothing is added when the
// file is missing or refused, and the result says which.
platform::FileRead loadTickIncrements(const std::string& path, bandSettings& settings);
platform::FileRead loadAnnotationSwitches(const std::string& path, const std::set<std::string>& overlayNames,
                                          annotationSwitches& switches);

// Whether a refusal (`why`) of reading or writing a chart settings file is
// to be told now: each is told once for all the charts of the program, until
// a write of that file succeeds (an empty `why`). A write refused for what a
// read was refused for is not told again.
bool chartSettingsRefusalIsNews(const std::string& name, const std::string& why);
