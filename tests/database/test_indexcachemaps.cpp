/*
 * Tests IndexCacheMaps, which keeps an offset map per symbol and remembers which walk, a shared
 * list of dated offsets, each map was last filled from. holdsJust answers yes only for that same
 * walk object, judged by identity, until change, changeAll or clear forgets it.
 */
#include "database/indexcachemaps.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<const DatedOffsets> walkOf(DatedOffsets entries)
{
    return std::make_shared<const DatedOffsets>(std::move(entries));
}

TEST(IndexCacheMaps, AMapHoldsJustTheWalkAddedLastUntilItIsChangedOtherwise)
{
    IndexCacheMaps cache;
    const auto walk = walkOf({{"19960102", 1}, {"19960103", 56}});
    EXPECT_FALSE(cache.holdsJust("AB", walk));
    // The entry set through change survives the later add, since add merges into the map.
    cache.change("AB")["19960104"] = 112;
    cache.add("AB", walk);
    EXPECT_EQ(cache.maps().at("AB"), (OffsetMap{{"19960102", 1}, {"19960103", 56}, {"19960104", 112}}));
    EXPECT_TRUE(cache.holdsJust("AB", walk));
    EXPECT_FALSE(cache.holdsJust("CD", walk));
    // Another walk is not taken for this one, even with the same entries.
    EXPECT_FALSE(cache.holdsJust("AB", walkOf(*walk)));
    EXPECT_FALSE(cache.holdsJust("AB", nullptr));

    cache.change("AB")["19960103"] = 168;
    EXPECT_FALSE(cache.holdsJust("AB", walk));
    cache.add("AB", walk);
    cache.changeAll();
    EXPECT_FALSE(cache.holdsJust("AB", walk));
    cache.add("AB", walk);
    cache.clear();
    EXPECT_FALSE(cache.holdsJust("AB", walk));
    EXPECT_TRUE(cache.maps().empty());
}

TEST(IndexCacheMaps, AWalkGoneSinceItWasAddedIsNeverTakenForANewOne)
{
    IndexCacheMaps cache;
    auto gone = walkOf({{"19960102", 1}});
    cache.add("AB", gone);
    // Dropping the last reference frees the walk; the new walks made afterwards may land at its
    // old address, and none of the hundred may match.
    gone.reset();
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(cache.holdsJust("AB", walkOf({{"19960102", 1}})));
}

} // namespace
