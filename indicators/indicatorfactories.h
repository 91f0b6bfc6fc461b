#pragma once
// Makers of the built-in indicator classes, keyed by class name. families.cpp
// registers every family's classes, and the registry builds one object per
// catalogue row through the maker of the row's class.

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
    // Registers the classes T... under the class names given, in the same order.
    template <class... T, class... Name>
        requires(sizeof...(T) == sizeof...(Name))
    void addEach(const Name&... classNames)
    {
        (add<T>(classNames), ...);
    }
    // The maker of a class, or nullptr.
    const indicatorMaker* find(std::string_view className) const;
    const std::map<std::string, indicatorMaker, std::less<>>& all() const { return makers; }

private:
    std::map<std::string, indicatorMaker, std::less<>> makers;
};

// Fills the factories with the classes of every family (families.cpp).
void registerIndicatorFamilies(indicatorFactories& factories);

// The factories of every family, filled once.
const indicatorFactories& builtinFactories();
