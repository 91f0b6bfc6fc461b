#pragma once
// Makers of the built-in indicator classes, keyed by class name. Each family
// file registers its classes (registerXxxIndicators); families.cpp calls every
// family's registration, and the registry builds one object per catalogue row
// through the maker of the row's class.

#include "indicators/builtinindicator.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

using indicatorMaker = std::function<std::unique_ptr<builtinIndicator>(const catalogueEntry&)>;

class indicatorFactories {
public:
    // Registers (or replaces) the maker of a class.
    void add(std::string className, indicatorMaker maker);
    // Registers class T, which takes its catalogue row in its constructor.
    template <class T> void add(std::string className)
    {
        add(std::move(className), [](const catalogueEntry& row) { return std::make_unique<T>(row); });
    }
    // The maker of a class, or nullptr.
    const indicatorMaker* find(std::string_view className) const;
    const std::map<std::string, indicatorMaker, std::less<>>& all() const { return makers; }

private:
    std::map<std::string, indicatorMaker, std::less<>> makers;
};

// Fills the factories with every family's classes (families.cpp).
void registerIndicatorFamilies(indicatorFactories& factories);

// The factories of every family, filled once.
const indicatorFactories& builtinFactories();
