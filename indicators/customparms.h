#pragma once
// The definition of one custom indicator: the program that computes it, the
// parameters it takes, the price series it is sent, the lines it returns and
// how they are drawn. The main dialog owns every definition in one map keyed
// by name; the custom indicator object only points to the one it runs.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct customIndicatorParms {
    std::string name;        // display name and map key
    std::string commandLine; // program and arguments separated by blanks
    std::array<bool, 3> paramOn{};
    std::array<int, 3> paramDefault{};
    std::array<std::string, 3> paramLabel;
    std::array<bool, 5> input{}; // open, high, low, close, volume
    std::array<bool, 3> outputOn{};
    std::array<std::string, 3> legend;
    std::string axisLabel;
    bool usePriceScale = false;
    double scaleMin = 0.0;
    double scaleIncrement = 0.0; // 0: the scale spans the visible values
    double scaleMax = 0.0;
    bool showScale = false;
    std::vector<double> lineAt; // reference lines, in order
    bool enabled = false;
    bool sortable = false;

    friend bool operator==(const customIndicatorParms&, const customIndicatorParms&) = default;
};

// Indices into customIndicatorParms::input.
enum customInput { inputOpen, inputHigh, inputLow, inputClose, inputVolume };

// Every definition by name, ordered byte-wise.
using customIndicatorMap = std::map<std::string, std::unique_ptr<customIndicatorParms>>;

// True when the map holds the name and that definition is enabled; a disabled
// definition leaves the name to the built-in indicator of that name, if any.
bool isActiveCustomIndicator(const customIndicatorMap& definitions, const std::string& name);

// The definition of that name, or nullptr.
customIndicatorParms* findCustomIndicator(const customIndicatorMap& definitions, const std::string& name);

// Blanks at both ends removed, as the definitions file reader does with names,
// command lines and captions.
std::string trimBlanks(const std::string& text);
