/*
 * Collects ranked symbols in a map keyed by value, which keeps the groups in ascending order, and
 * reverses that order on request. The two writers walk those groups to produce the results text
 * and the portfolio of leading symbols.
 */
#include "app/rankingresults.h"

#include "app/portfolioregistry.h"
#include "platform/base/replacefile.h"

#include <algorithm>
#include <cmath>

bool symbolRanking::add(double value, const std::string& symbol)
{
    // NaN would break the map's ordering, and infinities are excluded too, so only finite values
    // become keys.
    if (!std::isfinite(value))
        return false;
    byValue[value].push_back(symbol);
    return true;
}

std::vector<rankingGroup> symbolRanking::groups(bool ascending) const
{
    std::vector<rankingGroup> ordered;
    ordered.reserve(byValue.size());
    for (const auto& [value, symbols] : byValue)
        ordered.push_back({value, symbols});
    if (!ascending)
        std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

std::vector<std::string> symbolRanking::symbols(bool ascending) const
{
    std::vector<std::string> all;
    for (const rankingGroup& group : groups(ascending))
        all.insert(all.end(), group.symbols.begin(), group.symbols.end());
    return all;
}

platform::Rewrite writeSortResults(const std::string& path, const symbolRanking& ranking, bool ascending)
{
    return platform::replaceTextFile(path, [&](std::ostream& out) {
        for (const rankingGroup& group : ranking.groups(ascending)) {
            for (std::size_t i = 0; i < group.symbols.size(); ++i)
                out << (i == 0 ? "" : ", ") << group.symbols[i];
            out << ' ' << group.value << '\n';
        }
    });
}

platform::Rewrite writeSortPortfolio(const std::string& path, const symbolRanking& ranking, bool ascending, int count)
{
    std::vector<std::string> leading;
    for (const rankingGroup& group : ranking.groups(ascending)) {
        // The count is checked before each group. With count 2 and groups of sizes 1 and 3, all
        // four symbols are written; a count of 0 or less writes none.
        if (static_cast<int>(leading.size()) >= count)
            break;
        leading.insert(leading.end(), group.symbols.begin(), group.symbols.end());
    }
    return portfolioRegistry::writeSymbols(path, leading);
}
