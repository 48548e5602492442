/*
 * Tests the lookups of the tower tables on small hand-written rows, without reading any files.
 * Most queries take a saved tower state, whose level or evolve level selects the current row, the
 * next row and the rows already reached. The rows include duplicates, interleaved towers and gaps,
 * so the tests also fix which row wins and what is returned when none fits. Two kinds of input
 * come from outside the tables: the remote setting for card costs and the caller's lookup of saved
 * towers.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/data/RemoteTableSettings.h"
#include "game/data/TowerEvolveTable.h"
#include "game/data/TowerStarTable.h"
#include "game/data/TowerTable.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/data/TowerGroupData.h"

namespace Tarvel {
namespace {

// Builds the saved state that the lookups take; star tests vary the level, evolve tests the evolve
// level, and droid tests the unlocked flag.
TowerData Saved(ItemID id, int32_t level, int32_t evolve = 0, bool unlocked = true) {
    TowerData d;
    d.id = id;
    d._level = level;
    d._levelEvolve = evolve;
    d._unlocked = unlocked;
    return d;
}

std::vector<int32_t> LevelsOf(const std::vector<TowerStarRecord>& rows) {
    std::vector<int32_t> levels;
    for (auto& r : rows) levels.push_back(r.LevelRequired);
    return levels;
}

// One tower with star rows at 0, 10 and 30; another tower's rows are interleaved to show they are kept apart.
TowerStarTable StarRows() {
    TowerStarTable t;
    t.items = {{ItemID::Acid_1, 0, 10, 0, 0},  {ItemID::Mg_1, 0, 10, 0, 0},   {ItemID::Acid_1, 10, 30, 7, 4},
               {ItemID::Mg_1, 1, 12, 3, 0},    {ItemID::Acid_1, 30, 50, 8, 9}};
    return t;
}

TEST(TowerStarTable, CurrentNextAndUnlockedFollowTheTowerLevel) {
    struct Case {
        // Level of the saved tower, compared with LevelRequired of the rows.
        int32_t level;
        int32_t currentRequired;  // -1: none
        int32_t nextRequired;     // -1: none
        std::vector<int32_t> unlocked;
        // Cost of reaching the next row, so it comes from that row and not the current one: at
        // level 0 it is the 4 of the row at 10.
        int32_t droidChips;
    };
    auto table = StarRows();
    // A row counts from exactly its required level: 9 still uses row 0, 10 moves to row 10, and 29
    // stays there. At 30 there is no next row and the cost is 0. Level -1 lies below the first
    // row, so nothing is current and row 0 is next.
    for (auto& c : std::vector<Case>{{0, 0, 10, {0}, 4},
                                     {9, 0, 10, {0}, 4},
                                     {10, 10, 30, {0, 10}, 9},
                                     {29, 10, 30, {0, 10}, 9},
                                     {30, 30, -1, {0, 10, 30}, 0},
                                     {-1, -1, 0, {}, 0}}) {
        auto tData = Saved(ItemID::Acid_1, c.level);
        auto current = table.GetCurrent(tData);
        auto next = table.GetNext(tData);
        EXPECT_EQ(current ? current->LevelRequired : -1, c.currentRequired) << "level " << c.level;
        EXPECT_EQ(next ? next->LevelRequired : -1, c.nextRequired) << "level " << c.level;
        EXPECT_EQ(LevelsOf(table.GetCurrentUnlocked(tData)), c.unlocked) << "level " << c.level;
        EXPECT_EQ(table.GetCostDroidChip(tData), c.level == -1 ? 0 : c.droidChips) << "level " << c.level;
    }
    EXPECT_EQ(LevelsOf(table.Get(ItemID::Acid_1)), (std::vector<int32_t>{0, 10, 30}));
    EXPECT_TRUE(table.Get(ItemID::Ice_1).empty());
}

TEST(TowerStarTable, MaxLevelIsTheCurrentCapOrNoneWithAnErrorLine) {
    auto table = StarRows();
    // Level 12 falls in the row that starts at 10, and the cap is that row's third value, 30.
    EXPECT_EQ(table.GetMaxLevel(Saved(ItemID::Acid_1, 12)), 30);
    engine::LogCapture log;
    // This tower has no star rows, so there is no current row to take a cap from; the result is
    // empty and one error is logged.
    EXPECT_EQ(table.GetMaxLevel(Saved(ItemID::Ice_1, 5)), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

TEST(TowerStarTable, CardCostFollowsTheLevelBands) {
    struct Case { int32_t level; int32_t off; int32_t on; };
    // Both edges of the bands are listed, as upper bounds are inclusive: 10 is in the first band
    // and 11 in the second. The flag matters in the first band alone, 0 against 2. Past 100 the
    // cost drops to 0.
    for (auto [level, off, on] : std::vector<Case>{{1, 0, 2},    {10, 0, 2},   {11, 5, 5},   {30, 5, 5},
                                                   {31, 10, 10}, {50, 10, 10}, {51, 15, 15}, {70, 15, 15},
                                                   {71, 20, 20}, {100, 20, 20}, {101, 0, 0}}) {
        EXPECT_EQ(TowerStarTable::GetCostCard(level, false), off) << "level " << level;
        EXPECT_EQ(TowerStarTable::GetCostCard(level, true), on) << "level " << level;
    }
}

TEST(TowerStarTable, CardCostReadsTheRemoteSettingWhenInstalled) {
    // Level 5 is chosen because it lies in the first band, the one place where the setting changes
    // the cost.
    auto tData = Saved(ItemID::Mg_1, 5);
    EXPECT_EQ(TowerStarTable::GetCostCard(tData), 0);  // no remote configuration: off
    struct Remote : RemoteTableSettings {
        bool on = false;
        bool isRequireCardLv5() const override { return on; }
    };
    auto owned = std::make_unique<Remote>();
    // Taken before ownership moves into the scope, so the test can still flip the flag on the
    // installed object. The setting is read at each call: flipping it changes the next result.
    Remote& remote = *owned;
    GameScope().Wire<RemoteTableSettings>(std::move(owned));
    remote.on = true;
    EXPECT_EQ(TowerStarTable::GetCostCard(tData), 2);
    remote.on = false;
    EXPECT_EQ(TowerStarTable::GetCostCard(tData), 0);
}

TEST(TowerEvolveTable, LookupsByEvolveLevel) {
    TowerEvolveTable table;
    // The second Ice_2 row for level 1 carries odd values, 77 and 777, so a lookup that picked it
    // would show up at once.
    table.items = {{ItemID::Ice_2, 0, "5", 0, 0},      {ItemID::Ice_2, 1, "6", 10, 100},
                   {ItemID::Ice_2, 1, "99", 77, 777},  {ItemID::Mg_1, 1, "1", 3, 30},
                   {ItemID::Ice_2, 2, "5;7", 30, 300}, {ItemID::Ice_2, 3, "5;8", 60, 600}};
    struct Case { int32_t evolve; int32_t rowCost; std::optional<int32_t> chipCost; size_t unlocked; };
    // The row cost belongs to the current evolve level and the chip cost to the next one. At
    // evolve 0 these are 0 and 10; at 3 there is no next row, so no chip cost. Unlocked counts
    // rows up to the level, duplicates included: evolve 1 gives 3. Evolve 4 has no row of its own
    // but still counts all 5.
    for (auto [evolve, rowCost, chipCost, unlocked] : std::vector<Case>{{0, 0, 10, 1},
                                                                         {1, 10, 30, 3},
                                                                         {2, 30, 60, 4},
                                                                         {3, 60, std::nullopt, 5},
                                                                         {4, -1, std::nullopt, 5}}) {
        auto tData = Saved(ItemID::Ice_2, 1, evolve);
        auto row = table.Get(tData);
        EXPECT_EQ(row ? row->CostChip : -1, rowCost) << "evolve " << evolve;  // first row of a level wins
        EXPECT_EQ(table.GetChipCost(tData), chipCost) << "evolve " << evolve;
        EXPECT_EQ(table.GetCurrentUnlocked(tData).size(), unlocked) << "evolve " << evolve;
    }
    EXPECT_EQ(table.Get(ItemID::Ice_2, 2)->UnlockPerkIds.ToListInt(), (std::vector<int32_t>{5, 7}));
    EXPECT_EQ(table.Get(ItemID::Ice_3, 0), nullptr);
    EXPECT_EQ(table.Get(ItemID::Ice_2).size(), 5u);
}

TEST(UnlockItemTalbe, LevelOfAFeatureOrFiveWithoutARow) {
    UnlockItemTalbe table;
    table.items = {{LevelUnlockID::Shop, 2, "Shop"}, {LevelUnlockID::AirDrop, 0, "Air drop"},
                   {LevelUnlockID::Shop, 9, "second row"}};
    struct Case { LevelUnlockID id; int32_t level; };
    // AirDrop shows that a stored 0 is a real level and not a missing row. The second Shop row,
    // with 9, is ignored, and features without a row fall back to 5.
    for (auto [id, level] : std::vector<Case>{{LevelUnlockID::Shop, 2}, {LevelUnlockID::AirDrop, 0},
                                              {LevelUnlockID::Spin, 5}, {LevelUnlockID::Droid_Thunder, 5}})
        EXPECT_EQ(table.GetLevel(id), level) << int32_t(id);
    EXPECT_EQ(table.Get(LevelUnlockID::Shop)->MessagePopup, "Shop");
    EXPECT_EQ(table.Get(LevelUnlockID::Spin), nullptr);
}

// The defaults make a row that is not ready to use, so the Mg rows below need no extra arguments.
TowerRecord Row(TowerGroupId g, ItemID id, int32_t prefab, int32_t unlockLevel = 0, bool ready = false) {
    TowerRecord r;
    r.groupId = g;
    r.Id = id;
    r.prefabId = prefab;
    r.UnlockCampaignLevel = unlockLevel;
    r.ReadyToUse = ready;
    return r;
}

TowerTable Towers() {
    TowerTable t;
    // Droid_Cannon stands before Droid_Mg although its prefab id and unlock level are higher.
    // Results listing Cannon first therefore prove table order, not sorting.
    t.items = {Row(TowerGroupId::Mg, ItemID::Mg_1, 4),
               Row(TowerGroupId::Droid, ItemID::Droid_Cannon, 9, 15, true),
               Row(TowerGroupId::Mg, ItemID::Mg_2, 5),
               Row(TowerGroupId::Droid, ItemID::Droid_Mg, 8, 8, true),
               Row(TowerGroupId::Droid, ItemID::Droid_Ice, 10, 1, false),
               // Offered and cheap, but not a droid id: never a droid.
               Row(TowerGroupId::Droid, ItemID::Acid_1, 11, 0, true)};
    return t;
}

TEST(TowerTable, LookupsByIdGroupAndTemplate) {
    auto table = Towers();
    EXPECT_EQ(table.Get(ItemID::Mg_2)->prefabId, 5);
    EXPECT_EQ(table.Get(Saved(ItemID::Droid_Mg, 1))->prefabId, 8);
    EXPECT_EQ(table.Get(ItemID::Thunder_4), nullptr);
    EXPECT_EQ(table.GetPrefabIdOfItem(ItemID::Mg_1), 4);
    EXPECT_EQ(table.GetPrefabIdOfItem(ItemID::Thunder_4), -1);
    EXPECT_EQ(table.GetTowerIDsOfGroup(TowerGroupId::Mg), (std::vector<ItemID>{ItemID::Mg_1, ItemID::Mg_2}));
    EXPECT_TRUE(table.GetTowerIDsOfGroup(TowerGroupId::Ice).empty());
    // Droid_Ice drops out because it is not ready to use, and Acid_1 because of its id, despite
    // its group.
    EXPECT_EQ(table.GetReadyDroid(), (std::vector<ItemID>{ItemID::Droid_Cannon, ItemID::Droid_Mg}));
}

TEST(TowerTable, PrefabIdsAreBuiltOnceAndKept) {
    auto table = Towers();
    const auto& first = table.GetTowerPrefabIDs();
    EXPECT_EQ(first, (std::vector<int32_t>{4, 9, 5, 8, 10, 11}));
    // Removing the row with prefab 11 must not show: the list was built by the first call and
    // still has six entries. Rows have to be complete before that call.
    table.items.pop_back();
    const auto& second = table.GetTowerPrefabIDs();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.size(), 6u);
}

TEST(TowerTable, DroidsToUnlockAtALevel) {
    auto table = Towers();
    std::map<ItemID, TowerData> saved = {{ItemID::Droid_Cannon, Saved(ItemID::Droid_Cannon, 1, 0, false)},
                                         {ItemID::Droid_Mg, Saved(ItemID::Droid_Mg, 1, 0, false)},
                                         {ItemID::Droid_Ice, Saved(ItemID::Droid_Ice, 1, 0, false)}};
    // A null result means there is no saved state, which is different from a saved tower that is
    // still locked.
    auto lookup = [&](ItemID id) -> const TowerData* {
        auto it = saved.find(id);
        return it == saved.end() ? nullptr : &it->second;
    };
    struct Case { int32_t level; std::vector<ItemID> ids; };
    // The unlock level is inclusive: Droid_Mg needs 8, so it is missing at 7 and present at 8.
    // Droid_Ice needs just 1 but is not ready, so it appears at no level.
    for (auto& [level, ids] : std::vector<Case>{{7, {}},
                                                {8, {ItemID::Droid_Mg}},
                                                {15, {ItemID::Droid_Cannon, ItemID::Droid_Mg}}})
        EXPECT_EQ(table.GetUnlockDroidAtLevel(level, lookup), ids) << "level " << level;

    // A droid that is already unlocked is no longer offered, even when the level is high enough.
    saved[ItemID::Droid_Mg]._unlocked = true;
    EXPECT_EQ(table.GetUnlockDroidAtLevel(20, lookup), (std::vector<ItemID>{ItemID::Droid_Cannon}));

    saved.erase(ItemID::Droid_Cannon);
    engine::LogCapture log;
    EXPECT_TRUE(table.GetUnlockDroidAtLevel(20, lookup).empty());
    // Acid_1 has no saved state either, yet there is a single line, so rows that are no ready
    // droid are dropped without a complaint.
    EXPECT_EQ(log.Lines().size(), 1u);  // the droid without a saved state is skipped, with a line
}

}  // namespace
}  // namespace Tarvel
