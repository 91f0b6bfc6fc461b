/*
 * Builds objects from the catalogue rows that have a maker, skipping the others, and finds them by
 * a linear search on display names.
 */
#include "indicators/indicatorregistry.h"

indicatorRegistry::indicatorRegistry(const indicatorFactories& factories)
{
    for (const catalogueEntry& row : indicatorCatalogue())
        if (const indicatorMaker* maker = factories.find(row.className))
            objects.push_back((*maker)(row));
}

builtinIndicator* indicatorRegistry::find(std::string_view displayName) const
{
    // If display names repeat, the first in catalogue order wins.
    for (const auto& object : objects)
        if (object->catalogueRow().displayName == displayName)
            return object.get();
    return nullptr;
}
