// Reading, writing and merging "tickincr.ini" and "annot.ini".

#include "chartwindow/chartsettingsfiles.h"

#include "platform/base/foldersync.h"
#include "platform/base/linereader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

constexpr const char* lagWord = "LAG";
constexpr const char* bandReadoutWord = "BANDREADOUT";

void forEachSettingsLine(std::istream& in, const std::function<void(const std::string&)>& use)
{
    std::string line;
    while (readSettingsLine(in, line))
        use(line);
}

// Reads the file at path under the plain-file rule and hands its text to `read`.
platform::FileRead loadSettingsFile(const std::string& path, const std::function<void(std::istream&)>& read)
{
    // The text is parsed only when the read succeeded. The result is returned either way, so
    // callers can tell a missing file from a refused one.
    platform::FileRead file = platform::readPlainFile(path);
    if (file) {
        std::istringstream in(file.text());
        read(in);
    }
    return file;
}

std::string fieldBetween(const std::string& line, size_t from, size_t to)
{
    // Returns the text from `from` up to `to` (exclusive), with npos taking the rest. A start at
    // or past the end gives an empty string. For example, "ES 2.5 0" with from 3 and to 6 gives
    // "2.5".
    return from >= line.size() ? std::string() : line.substr(from, to == std::string::npos ? to : to - from);
}

bool holdsDigit(const std::string& token)
{
    return std::any_of(token.begin(), token.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

int clampedState(const std::string& token)
{
    // `atol` gives 0 for a token that is not a number. The result is clamped to 0..2, so "7" gives
    // 2 and "-1" gives 0.
    return static_cast<int>(std::clamp(std::atol(token.c_str()), 0L, static_cast<long>(bandLineStateCount - 1)));
}

// Parses "symbol increment s0 … s6 extra". For example, "ES 2.5 0 1 2 2 2 2 2 1" gives symbol
// "ES", increment 2.5, seven states, and an extra of 1.
void readTickIncrementLine(const std::string& line, bandSettings& settings)
{
    const size_t firstBlank = line.find(' ');
    const std::string symbol = line.substr(0, firstBlank);
    // A line starting with a blank also has an empty symbol.
    if (symbol.empty())
        return; // an empty file, or a line without a symbol
    // A line with no blank has no increment field. `fieldBetween` then starts at the line's end,
    // so the increment becomes 0.0.
    const size_t secondBlank = firstBlank == std::string::npos ? firstBlank : line.find(' ', firstBlank + 1);
    settings.increments[symbol] =
        std::atof(fieldBetween(line, firstBlank == std::string::npos ? line.size() : firstBlank + 1, secondBlank).c_str());
    std::vector<int>& states = settings.lineStates[symbol];
    // Defaults are set before parsing, so a short line leaves its missing states at 2. A symbol
    // seen again starts over from its later line.
    states.assign(bandLineStateElements, defaultBandLineState);
    int& extra = settings.extraStates[symbol];
    extra = noBandOffsetRule;

    int counted = 0;
    size_t start = secondBlank == std::string::npos ? line.size() : secondBlank + 1;
    // Stops after the eighth counted token, so tokens beyond the extra are ignored.
    while (start < line.size() && counted <= bandLineStateElements) {
        const size_t end = line.find(' ', start);
        const std::string token = fieldBetween(line, start, end);
        // Empty tokens from consecutive blanks hold no digit and are skipped without being
        // counted.
        if (holdsDigit(token)) {
            if (counted < bandLineStateElements)
                states[counted] = clampedState(token);
            else
                extra = clampedState(token);
            ++counted;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

} // namespace

void readTickIncrements(std::istream& in, bandSettings& settings)
{
    forEachSettingsLine(in, [&](const std::string& line) { readTickIncrementLine(line, settings); });
}

void writeTickIncrements(std::ostream& out, const bandSettings& settings)
{
    // Writes the layout `readTickIncrementLine` parses. A missing or short state vector is padded
    // with 2, and a missing extra is written as 2. Symbols without an increment are not written.
    for (const auto& [symbol, increment] : settings.increments) {
        out << symbol << ' ' << increment;
        const auto states = settings.lineStates.find(symbol);
        for (int e = 0; e < bandLineStateElements; ++e) {
            const bool stored = states != settings.lineStates.end() && e < static_cast<int>(states->second.size());
            out << ' ' << (stored ? states->second[e] : defaultBandLineState);
        }
        const auto extra = settings.extraStates.find(symbol);
        out << ' ' << (extra == settings.extraStates.end() ? noBandOffsetRule : extra->second) << '\n';
    }
}

platform::Rewrite mergeTickIncrements(const std::string& path, const bandSettings& settings,
                         const std::set<std::string>& changedSymbols)
{
    bandSettings merged;
    // What the file holds and cannot be read is not to be lost by the rewrite.
    if (const platform::FileRead read = loadTickIncrements(path, merged); read.wasRefused())
        return platform::Rewrite::refused(read.why());
    for (const std::string& symbol : changedSymbols) {
        const auto increment = settings.increments.find(symbol);
        // A changed symbol without an increment in `settings` is skipped, so the file keeps its
        // own line for that symbol.
        if (increment == settings.increments.end())
            continue;
        merged.increments[symbol] = increment->second;
        if (auto states = settings.lineStates.find(symbol); states != settings.lineStates.end())
            merged.lineStates[symbol] = states->second;
        else
            merged.lineStates.erase(symbol);
        if (auto extra = settings.extraStates.find(symbol); extra != settings.extraStates.end())
            merged.extraStates[symbol] = extra->second;
        else
            merged.extraStates.erase(symbol);
    }
    // The whole merged set replaces the file.
    return platform::replaceSmallTextFile(path, [&](std::ostream& out) { writeTickIncrements(out, merged); });
}

annotationSwitches readAnnotationSwitches(std::istream& in, const std::set<std::string>& overlayNames)
{
    annotationSwitches switches;
    forEachSettingsLine(in, [&](const std::string& line) {
        // Each line is compared whole and exactly. Overlay names are checked first, so an overlay
        // named "LAG" counts as an overlay.
        if (overlayNames.count(line))
            switches.overlays.insert(line);
        else if (line == lagWord)
            switches.lag = true;
        else if (line == bandReadoutWord)
            switches.bandReadout = true;
    });
    return switches;
}

void writeAnnotationSwitches(std::ostream& out, const annotationSwitches& switches)
{
    // Overlays are written in set order, then "LAG" and "BANDREADOUT", which is the form
    // `readAnnotationSwitches` accepts.
    for (const std::string& name : switches.overlays)
        out << name << '\n';
    if (switches.lag)
        out << lagWord << '\n';
    if (switches.bandReadout)
        out << bandReadoutWord << '\n';
}

platform::Rewrite saveAnnotationSwitches(const std::string& path, const annotationSwitches& switches)
{
    return platform::replaceSmallTextFile(path, [&](std::ostream& out) { writeAnnotationSwitches(out, switches); });
}

platform::FileRead loadTickIncrements(const std::string& path, bandSettings& settings)
{
    return loadSettingsFile(path, [&](std::istream& in) { readTickIncrements(in, settings); });
}

platform::FileRead loadAnnotationSwitches(const std::string& path, const std::set<std::string>& overlayNames,
                                          annotationSwitches& switches)
{
    // `switches` is replaced by what was read, not merged with it.
    return loadSettingsFile(path, [&](std::istream& in) { switches = readAnnotationSwitches(in, overlayNames); });
}

bool chartSettingsRefusalIsNews(const std::string& name, const std::string& why)
{
    // The files are the program's, shared by every chart: what one chart
    // told, another does not tell again.
    // Known by where it is: a chart started in another folder reads another file.
    static platform::RefusalsTold told;
    // Keyed by the whole path, so the same file reached from two charts is told once, while files
    // in two folders are told apart.
    return told.tellNow(platform::wholePathForUser(name), why);
}
