// Every packaged-table fixture, written by the standard serializer, binds to our table classes and survives our writer.
#include <gtest/gtest.h>

#include "game/data/Tables.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

using fixture::ExpectFixtureRoundTrip;

// The template argument names the class a fixture must bind to, and one class may serve several
// files: SkillTable reads both Skill and SkillCreep. A new packaged table needs its own line here
// to be covered.
TEST(TableFixtures, DecodeIntoOurTablesAndRewriteToTheSameValues) {
    ExpectFixtureRoundTrip<TowerTable>("tables/Tower");
    ExpectFixtureRoundTrip<TowerTable>("cached/Tower");
    ExpectFixtureRoundTrip<TowerStarTable>("tables/TowerStar");
    ExpectFixtureRoundTrip<TowerEvolveTable>("tables/TowerEvolve");
    ExpectFixtureRoundTrip<UnlockItemTalbe>("tables/UnlockItems");
    ExpectFixtureRoundTrip<CreepTable>("tables/Creep");
    ExpectFixtureRoundTrip<EffectTable>("tables/Effect");
    ExpectFixtureRoundTrip<SkillTable>("tables/Skill");
    ExpectFixtureRoundTrip<SkillTable>("tables/SkillCreep");
    ExpectFixtureRoundTrip<GameConfigTable>("tables/GameConfig");
    ExpectFixtureRoundTrip<MapTable>("tables/Map");
    ExpectFixtureRoundTrip<MapTableGauntlet>("tables/MapGauntlet");
    ExpectFixtureRoundTrip<SpawnerTable>("tables/Levels/level_0007");
    ExpectFixtureRoundTrip<GameEventsTable>("tables/GameEvents");
    ExpectFixtureRoundTrip<GameTipTable>("tables/GameTips");
    ExpectFixtureRoundTrip<AbilityTable>("tables/Ability");
    ExpectFixtureRoundTrip<PerkTable>("tables/Perk");
    ExpectFixtureRoundTrip<PerkTierTable>("tables/PerkTier");
}

// PrefabIds is compared straight after reading, without calling GetTowerPrefabIDs(), so the list
// under test is the one from the stream and not one built on demand.
TEST(TableFixtures, CachedPrefabIdsAreReadAsStored) {
    auto bytes = fixture::ReadBytes(fixture::FixturePath("cached/Tower"));
    TowerTable table;
    std::string error;
    ASSERT_TRUE(engine::nrbf::ReadObject(std::span<const uint8_t>(bytes), table, error)) << error;
    std::vector<int32_t> prefabIds;
    // The expected list is rebuilt from the rows in table order, so a stored list with the same
    // ids in another order would fail.
    for (auto& row : table.items) prefabIds.push_back(row.prefabId);
    EXPECT_EQ(table.PrefabIds, prefabIds);
}

}  // namespace
}  // namespace Tarvel
