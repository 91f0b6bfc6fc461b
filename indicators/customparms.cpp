/*
 * Looks up definitions by name, where a missing name and a disabled definition both count as
 * inactive, and trims blanks for the definitions file reader.
 */
#include "indicators/customparms.h"

bool isActiveCustomIndicator(const customIndicatorMap& definitions, const std::string& name)
{
    const customIndicatorParms* parms = findCustomIndicator(definitions, name);
    return parms && parms->enabled;
}

customIndicatorParms* findCustomIndicator(const customIndicatorMap& definitions, const std::string& name)
{
    const auto found = definitions.find(name);
    return found == definitions.end() ? nullptr : found->second.get();
}

std::string trimBlanks(const std::string& text)
{
    // Only spaces and tabs count as blanks; all-blank or empty text gives an empty string, and "
    // ab\t" keeps positions 2 to 3, giving "ab".
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
