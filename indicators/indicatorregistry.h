#pragma once
// The built-in indicator objects, one per catalogue row and so one per
// display name; "Relative Strength Indicator" has an object of its own beside
// "Relative Strength Index". The main dialog keeps one registry for the
// program's life.

#include "indicators/builtinindicator.h"
#include "indicators/indicatorfactories.h"

#include <memory>
#include <string_view>
#include <vector>

class indicatorRegistry {
public:
    // One object per catalogue row whose class has a maker in the factories.
    explicit indicatorRegistry(const indicatorFactories& factories = builtinFactories());

    // The object registered under a display name, or nullptr.
    builtinIndicator* find(std::string_view displayName) const;

    // Every object, in catalogue order.
    const std::vector<std::unique_ptr<builtinIndicator>>& indicators() const { return objects; }

private:
    std::vector<std::unique_ptr<builtinIndicator>> objects;
};
