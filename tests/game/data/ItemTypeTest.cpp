/*
 * Pins down the numbering that the tower, part and booster lists share. A tower's id is its family
 * times 100 plus its class, both counted from zero, and its part's id lies 10000 above it. The
 * droids, from 500 to 504, stand outside that grid, so they appear among the towers but have no
 * part. The tests read the lists straight from ItemType and check their sizes, their ends and
 * chosen ids.
 */
#include "game/data/ItemType.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tarvel {
namespace {

bool Has(const std::vector<ItemID>& list, int32_t id) {
    return std::find(list.begin(), list.end(), ItemID(id)) != list.end();
}

TEST(ItemType, AllTowersHoldEveryFamilyAndTheDroidsButNoPart) {
    const auto& towers = ItemType::allTowers();
    EXPECT_EQ(towers.size(), 25u);
    EXPECT_EQ(towers.front(), ItemID::Mg_1);
    EXPECT_EQ(towers.back(), ItemID::Droid_Thunder);
    // Family 0 is sampled by its first class, families 1 to 4 by their last, and the droids by
    // both ends.
    for (int32_t id : {0, 103, 203, 303, 403, 500, 504}) EXPECT_TRUE(Has(towers, id)) << id;
    for (ItemID id : towers) EXPECT_LT(int32_t(id), 10000) << "no part among the towers";
}

TEST(ItemType, AllPartsHoldTheTwentyTowerPartsOnly) {
    const auto& parts = ItemType::allParts();
    EXPECT_EQ(parts.size(), 20u);
    EXPECT_TRUE(Has(parts, 10000));
    EXPECT_TRUE(Has(parts, 10403));
    for (ItemID id : parts) {
        int32_t n = int32_t(id);
        EXPECT_TRUE(n >= 10000 && n <= 10403) << n;
        EXPECT_FALSE(n - 10000 >= 500 && n - 10000 <= 504) << "droids have no parts: " << n;
    }
}

TEST(ItemType, ListsAreBuiltOnceAndHandedOutAgain) {
    // Addresses are compared, since two equal lists built apart would pass a comparison of
    // contents.
    EXPECT_EQ(&ItemType::allTowers(), &ItemType::allTowers());
    EXPECT_EQ(&ItemType::allParts(), &ItemType::allParts());
}

TEST(ItemType, BoostersLeaveOutRainOfFireAndTheGateClear) {
    EXPECT_EQ(ItemType::Boosters.size(), 5u);
    EXPECT_FALSE(Has(ItemType::Boosters, 11005));
    EXPECT_FALSE(Has(ItemType::Boosters, 11006));
    EXPECT_TRUE(Has(ItemType::Boosters, 11004));
}

TEST(ItemType, ClassListsTakeOneTowerOfEachFamilyAndPartsMatchTheirTowers) {
    const std::vector<ItemID>* towerClasses[] = {&ItemType::TowerClass1, &ItemType::TowerClass2,
                                                 &ItemType::TowerClass3, &ItemType::TowerClass4};
    const std::vector<ItemID>* partClasses[] = {&ItemType::PartClass1, &ItemType::PartClass2,
                                                &ItemType::PartClass3, &ItemType::PartClass4};
    for (int c = 0; c < 4; ++c) {
        // Stops here on a short list, because the loop below indexes five entries.
        ASSERT_EQ(towerClasses[c]->size(), 5u);
        ASSERT_EQ(partClasses[c]->size(), 5u);
        for (size_t f = 0; f < 5; ++f) {
            // For f = 2 and c = 3 the tower is 203 and its part 10203.
            EXPECT_EQ(int32_t((*towerClasses[c])[f]), int32_t(f) * 100 + c);
            EXPECT_EQ(int32_t((*partClasses[c])[f]), int32_t((*towerClasses[c])[f]) + 10000);
        }
    }
}

}  // namespace
}  // namespace Tarvel
