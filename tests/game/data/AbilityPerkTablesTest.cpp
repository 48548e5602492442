/*
 * Checks how the ability, perk and perk-tier tables look up rows, on small tables filled by hand
 * instead of packaged data. The helpers Ability and Tier build rows with just the fields that a
 * lookup reads, and the rows hold duplicates on purpose to pin down that the first row in table
 * order wins. Where a lookup is expected to complain, a LogCapture opened just before it counts
 * the lines written.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/AbilityTable.h"
#include "game/data/PerkTable.h"
#include "game/data/PerkTierTable.h"

namespace Tarvel {
namespace {

AbilityRecord Ability(int32_t id, ItemID item) {
    AbilityRecord r;
    r.Id = id;
    r.itemId = item;
    return r;
}

TEST(AbilityTable, ByItemMatchesTheBoosterItemAndByIdTheTemplateId) {
    AbilityTable table;
    // Ids 3 and 5 share the freeze item, so the lookup by item must give 3, the earlier row, while
    // the lookup by id can still reach 5.
    table.items = {Ability(3, ItemID::Booster_Freeze), Ability(2, ItemID::Booster_RainOfFire),
                   Ability(5, ItemID::Booster_Freeze)};
    struct Case { ItemID item; int32_t id; };
    for (auto [item, id] : std::vector<Case>{{ItemID::Booster_Freeze, 3}, {ItemID::Booster_RainOfFire, 2},
                                             {ItemID::Booster_Meteor, -1}}) {
        auto row = table.Get(item);
        // -1 stands for no row here; the meteor item is in no row and must give null.
        EXPECT_EQ(row ? row->Id : -1, id) << int32_t(item);
    }
    struct IdCase { int32_t id; ItemID item; };
    for (auto [id, item] : std::vector<IdCase>{{2, ItemID::Booster_RainOfFire}, {5, ItemID::Booster_Freeze},
                                               {11002, ItemID::None}}) {
        auto row = table.Get(id);
        EXPECT_EQ(row ? row->itemId : ItemID::None, item) << id;
    }
}

TEST(PerkTable, GetByIdOrNone) {
    PerkTable table;
    table.items.resize(3);
    table.items[0].Id = 4;
    table.items[1].Id = 9;
    table.items[1].Name = "first";
    table.items[2].Id = 9;
    // Rows 1 and 2 both have Id 9 and only row 1 has this name, so the name tells which of them
    // was returned.
    EXPECT_EQ(table.Get(9)->Name, "first");
    EXPECT_EQ(table.Get(4), &table.items[0]);
    EXPECT_EQ(table.Get(0), nullptr);
}

PerkTierRecord Tier(int32_t tier, const char* perks, int32_t firstChance) {
    PerkTierRecord r;
    r.Tier = tier;
    r.PerkList = perks;
    // The ten chances are separate fields, so an array of pointers lets the loop fill them in
    // level order. Field i gets firstChance + i, which makes a value show its row and level: 104
    // is level 4 of the row that starts at 100.
    int32_t* chances[] = {&r.TierChance1, &r.TierChance2, &r.TierChance3, &r.TierChance4, &r.TierChance5,
                          &r.TierChance6, &r.TierChance7, &r.TierChance8, &r.TierChance9, &r.TierChance10};
    for (int i = 0; i < 10; ++i) *chances[i] = firstChance + i;
    return r;
}

TEST(PerkTierTable, TierChancesKeepTableOrderPerLevel) {
    PerkTierTable table;
    // Tier 2 stands before tier 1, so chances sorted by tier would come out as {200, 100} at level
    // 0 and fail.
    table.items = {Tier(2, "7;8", 100), Tier(1, "3", 200)};
    struct Case { int32_t level; std::vector<int32_t> chances; };
    for (auto& [level, chances] : std::vector<Case>{{0, {100, 200}}, {4, {104, 204}}, {9, {109, 209}}})
        EXPECT_EQ(table.GetTierChance(level), chances) << "level " << level;
    EXPECT_EQ(table.items[0].TierChance().size(), 10u);

    engine::LogCapture log;
    // Levels run from 0 to 9. One step outside on either side gives an empty list and one log
    // line, hence two lines in all.
    for (int32_t level : {-1, 10}) EXPECT_TRUE(table.GetTierChance(level).empty()) << "level " << level;
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(PerkTierTable, PerkListsByTierAreBuiltOnceAndADuplicateTierIsLeftOut) {
    PerkTierTable table;
    table.items = {Tier(0, "1;2;-1", 0), Tier(1, "3", 0), Tier(0, "9", 0)};
    engine::LogCapture log;
    const auto& byTier = table.perkListByTier();
    // The second row of tier 0 causes the one line; its perk 9 must not show up in the list of
    // tier 0 below, nor may the -1 of the first row.
    EXPECT_EQ(log.Lines().size(), 1u);
    ASSERT_EQ(byTier.Count(), 2u);
    EXPECT_EQ(*byTier.Find(0), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(*byTier.Find(1), (std::vector<int32_t>{3}));
    table.items.clear();
    EXPECT_EQ(table.perkListByTier().Count(), 2u);  // kept from the first build
}

TEST(PerkTierTable, TierOfAPerkIsTheFirstRowListingIt) {
    PerkTierTable table;
    // Perk 8 is in both rows and belongs to tier 2, the earlier row, although tier 1 is the lower
    // number.
    table.items = {Tier(2, "7;8", 0), Tier(1, "3;8", 0)};
    struct Case { int32_t perk; std::optional<int32_t> tier; };
    for (auto [perk, tier] : std::vector<Case>{{7, 2}, {8, 2}, {3, 1}, {4, std::nullopt}})
        EXPECT_EQ(table.GetTier(perk), tier) << "perk " << perk;
}

}  // namespace
}  // namespace Tarvel
