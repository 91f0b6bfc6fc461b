/*
 * Holds makers in a map searched by class name; builtinFactories fills one instance on first call,
 * in a function-local static that C++ initialises once.
 */
#include "indicators/indicatorfactories.h"

void indicatorFactories::add(std::string className, indicatorMaker maker)
{
    // Assignment replaces any earlier maker of that name.
    makers[std::move(className)] = std::move(maker);
}

const indicatorMaker* indicatorFactories::find(std::string_view className) const
{
    const auto it = makers.find(className);
    return it == makers.end() ? nullptr : &it->second;
}

const indicatorFactories& builtinFactories()
{
    static const indicatorFactories factories = [] {
        indicatorFactories f;
        registerIndicatorFamilies(f);
        return f;
    }();
    return factories;
}
