// The packaged configuration, tower, star, evolve, unlock, ability, perk and perk-tier tables hold what the game
// relies on: every key it reads, a star row from level 0 for every tower and droid, every evolve step, and ids that
// resolve.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>

#include "engine/core/Log.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"
#include "game/data/TowerGroupData.h"

namespace Tarvel {
namespace {

constexpr int32_t MaxLevel = 30;       // tower level cap
// Evolve steps count from 0, so a tower has MaxEvolveLevel + 1 = 4 of them; the star limit of
// droids below works the same way and gives 6 rows.
constexpr int32_t MaxEvolveLevel = 3;
constexpr int32_t MaxDroidStar = 5;

class ContentTowersTest : public TestShippedTables {
protected:
    // Looks for the file on disk without loading a table, so a test can skip itself when a table
    // is not packaged instead of failing on it.
    static bool Packaged(std::string_view address) {
        return std::filesystem::exists(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Binary" / address);
    }
};

// A tower id is family * 100 + tier, which gives 0 to 3, 100 to 103 and so on up to 400 to 403,
// twenty in all. The tests divide by 100 to get the family back.
std::vector<ItemID> TowerIds() {
    std::vector<ItemID> ids;
    for (int32_t family = 0; family < 5; ++family)
        for (int32_t tier = 0; tier < 4; ++tier) ids.push_back(ItemID(family * 100 + tier));
    return ids;
}

// The order counts: the tower table test compares this list with GetReadyDroid element by element.
std::vector<ItemID> DroidIds() {
    return {ItemID::Droid_Mg, ItemID::Droid_Acid, ItemID::Droid_Ice, ItemID::Droid_Cannon, ItemID::Droid_Thunder};
}

// A saved tower with just the id and level set, enough for asking the star table about a level.
TowerData Saved(ItemID id, int32_t level) {
    TowerData d;
    d.id = id;
    d._level = level;
    return d;
}

// First counts the rows per key, then reads the values with a log capture open. A cell that does
// not convert shows up as an error line rather than as a failed call, so the capture must exist
// before the first accessor runs.
TEST_F(ContentTowersTest, EveryConfigKeyHasOneWellFormedRow) {
    auto& config = T().Config();
    for (auto [name, value] : engine::EnumInfo<GameConfigEnum>::Names()) {
        // The value 0 is no real key and has no row to look for.
        if (value == 0) continue;
        auto rows = std::count_if(config.items.begin(), config.items.end(),
                                  [key = value](auto& r) { return int32_t(r.ConfigType) == key; });
        EXPECT_EQ(rows, 1) << name;
    }
    // Every accessor converts its cell without an error line.
    engine::LogCapture log;
    EXPECT_GT(GameConfigTable::PlayerLife(), 0);
    EXPECT_GE(GameConfigTable::EventDropGoldNum(), 1);
    EXPECT_GT(GameConfigTable::IngameGoldInterval(), 0.0f);
    EXPECT_GT(GameConfigTable::TapDamageCooldown(), 0.0f);
    EXPECT_GT(GameConfigTable::TowerAtkToCreepHp(), 0.0f);
    EXPECT_GT(GameConfigTable::EventGoldDiggerCoinDivide(), 0.0f);
    EXPECT_GT(GameConfigTable::EventTechFarmCoinDivide(), 0.0f);
    // One entry per gauntlet level, tied to the number of chance columns in a perk tier row; the
    // two have to grow together.
    EXPECT_EQ(GameConfigTable::GauntletExpLevel().size(), size_t(PerkTierRecord::LevelCount));
    EXPECT_EQ(GameConfigTable::QuestCoinRewardMulPerTier().size(), 3u);
    EXPECT_EQ(GameConfigTable::DailyQuestAttempt().size(), 3u);
    EXPECT_FALSE(GameConfigTable::GlobalMainBaseSkinId().empty());
    EXPECT_FALSE(GameConfigTable::ThunderBallPuddleObj().empty());
    for (auto [name, value] : engine::EnumInfo<GameConfigEnum>::Names()) {
        if (value == 0) continue;
        auto key = GameConfigEnum(value);
        auto cell = config.Get(key);
        ASSERT_NE(cell, nullptr) << name;
        // These two cells hold text, so converting them to numbers would add error lines and spoil
        // the count below. A new key with a text value has to be excepted here as well.
        if (key != GameConfigEnum::ThunderBallPuddleObj && key != GameConfigEnum::GlobalMainBaseSkinId)
            cell->ToListFloat();  // every numeric cell is a number or a ";" list of numbers
    }
    int32_t numericErrors = 0;
    // The comparison adds 1 for an error line and 0 for any other, so warnings and notes do not
    // fail the test.
    for (auto& line : log.Lines()) numericErrors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(numericErrors, 0);
}

TEST_F(ContentTowersTest, TowerTableHoldsTheTwentyTowersAndFiveDroids) {
    auto& towers = T().Tower();
    std::vector<ItemID> all = TowerIds(), droids = DroidIds();
    all.insert(all.end(), droids.begin(), droids.end());
    // The table must have 20 + 5 = 25 rows. Together with the lookup of each id below this also
    // rules out an extra row that no id list knows.
    ASSERT_EQ(towers.items.size(), all.size());
    std::set<int32_t> prefabIds;
    for (auto id : all) {
        auto row = towers.Get(id);
        ASSERT_NE(row, nullptr) << int32_t(id);
        bool droid = std::find(droids.begin(), droids.end(), id) != droids.end();
        // Droid rows must be in the droid group and tower rows must not, checked in both
        // directions by comparing two booleans.
        EXPECT_EQ(row->groupId == TowerGroupId::Droid, droid) << int32_t(id);
        if (!droid) {
            // Id 203 must be in group 2, so the numbers of TowerGroupId and the hundreds of the
            // tower ids have to stay in step.
            EXPECT_EQ(int32_t(row->groupId), int32_t(id) / 100) << int32_t(id);
        }
        EXPECT_GT(row->AttackCooldown, 0.0f) << int32_t(id);
        EXPECT_GT(row->AttackRange, 0.0f) << int32_t(id);
        EXPECT_GT(row->CritMultiplier, 0.0f) << int32_t(id);  // 0 would make critical hits deal nothing
        EXPECT_TRUE(prefabIds.insert(row->prefabId).second) << "prefabId " << row->prefabId << " twice";
        if (!droid) {
            // One skin per evolve step, steps 0 to 3, hence four entries.
            EXPECT_EQ(row->SkinList.ToListString().size(), size_t(MaxEvolveLevel + 1)) << int32_t(id);
            EXPECT_GT(row->Cost, 0.0f) << int32_t(id);
            // Selling may return the full price but not more, or building and selling would earn
            // gold.
            EXPECT_LE(row->SellValue, row->Cost) << int32_t(id);
        } else {
            EXPECT_TRUE(row->ReadyToUse) << int32_t(id);
            EXPECT_LE(row->AttackCountMin, row->AttackCountMax) << int32_t(id);
            EXPECT_GT(row->Speed, 0.0f) << int32_t(id);
        }
    }
    // Vectors are compared, so all five droids must be ready, in this order, with no tower among
    // them.
    EXPECT_EQ(towers.GetReadyDroid(), droids);
}

// Towers and droids use the star rows differently. The rows of a tower split levels 0 to 30 into
// ranges without gaps, while a droid has one row per star and its LevelRequired is the star
// itself.
TEST_F(ContentTowersTest, StarRowsCoverEveryLevelAndEveryStarUpLeadsToANewStep) {
    auto& stars = T().TowerStar();
    for (auto id : TowerIds()) {
        auto rows = stars.Get(id);
        ASSERT_FALSE(rows.empty()) << int32_t(id);
        EXPECT_EQ(rows.front().LevelRequired, 0) << int32_t(id);
        EXPECT_EQ(rows.back().LevelMax, MaxLevel) << int32_t(id);
        // Each range starts right after the one before: if a row ends at LevelMax 10, the next
        // must have LevelRequired 11. Starting at 12 would leave a level without a row, and
        // starting at 10 would put it in two.
        for (size_t i = 1; i < rows.size(); ++i)  // a star-up past LevelMax reaches the next step
            EXPECT_EQ(rows[i].LevelRequired, rows[i - 1].LevelMax + 1) << int32_t(id) << " row " << i;
        for (int32_t level = 1; level <= MaxLevel; ++level) {
            auto max = stars.GetMaxLevel(Saved(id, level));
            ASSERT_TRUE(max) << int32_t(id) << " level " << level;
            // The cap found for a level may equal that level but not lie below it; a missing cap
            // is caught by the ASSERT before it is read.
            EXPECT_GE(*max, level) << int32_t(id) << " level " << level;
        }
    }
    for (auto id : DroidIds()) {
        auto rows = stars.Get(id);
        // The size is asserted because the loop below uses the star number as an index, up to
        // rows[5].
        ASSERT_EQ(rows.size(), size_t(MaxDroidStar + 1)) << int32_t(id);
        for (int32_t star = 0; star <= MaxDroidStar; ++star) {
            EXPECT_EQ(rows[size_t(star)].LevelRequired, star) << int32_t(id);
            // Stars 0 and 1 are left out, so a card cost of 0 is allowed for them; from star 2 on
            // it must be positive.
            if (star > 1) {
                EXPECT_GT(rows[size_t(star)].CostCard, 0) << int32_t(id) << " star " << star;
            }
        }
    }
}

TEST_F(ContentTowersTest, EveryTowerHasEveryEvolveStep) {
    auto& evolves = T().TowerEvolve();
    for (auto id : TowerIds()) {
        for (int32_t e = 0; e <= MaxEvolveLevel; ++e) {
            auto row = evolves.Get(id, e);
            ASSERT_NE(row, nullptr) << int32_t(id) << " evolve " << e;
            EXPECT_FALSE(row->UnlockPerkIds.ToListInt().empty()) << int32_t(id) << " evolve " << e;
            // Step 0 is where a tower begins, so no chip cost is demanded there.
            if (e > 0) {
                EXPECT_GT(row->CostChip, 0) << int32_t(id) << " evolve " << e;
            }
        }
        // All four steps were found above, so an equal count shows that there is neither a fifth
        // step nor a second row for one of them.
        EXPECT_EQ(evolves.Get(id).size(), size_t(MaxEvolveLevel + 1)) << int32_t(id);
    }
}

TEST_F(ContentTowersTest, EveryUnlockableFeatureHasARow) {
    auto& unlocks = T().UnlockItems();
    for (auto [name, value] : engine::EnumInfo<LevelUnlockID>::Names()) {
        if (value == 0) continue;
        EXPECT_NE(unlocks.Get(LevelUnlockID(value)), nullptr) << name;
    }
    // A droid is announced at the level from which the tower table offers it.
    const auto& itemNames = engine::EnumInfo<ItemID>::Names();
    for (auto id : DroidIds()) {
        // Searches the names by value to turn the droid id into its enum name, because the two
        // enums are joined by equal names and not by equal numbers.
        auto name = std::find_if(itemNames.begin(), itemNames.end(), [&](auto& p) { return p.second == int32_t(id); });
        ASSERT_NE(name, itemNames.end());
        for (auto [unlockName, value] : engine::EnumInfo<LevelUnlockID>::Names())
            if (unlockName == name->first) {
                // The level is kept in two tables, for the announcement and for the offer.
                // Changing one alone would announce a droid too early or too late.
                EXPECT_EQ(unlocks.GetLevel(LevelUnlockID(value)), T().Tower().Get(id)->UnlockCampaignLevel)
                    << unlockName;
            }
    }
}

// The battle start buys the perks of stars and evolves with their ids as positions in the perk list.
TEST_F(ContentTowersTest, EveryPerkIdEqualsItsRow) {
    auto& perks = T().Perk();
    ASSERT_FALSE(perks.items.empty());
    // Ids must run 0, 1, 2 and so on without a gap. Inserting a row in the middle shifts all later
    // positions, so their ids and each reference to them would have to change too; appending keeps
    // the existing ones valid.
    for (size_t i = 0; i < perks.items.size(); ++i)
        EXPECT_EQ(perks.items[i].Id, int32_t(i)) << "the perk row " << i << " (" << perks.items[i].Name << ")";
}

TEST_F(ContentTowersTest, PerksNamedByStarsEvolvesAndTiersExist) {
    auto& perks = T().Perk();
    for (auto& row : T().TowerStar().items)
        if (row.UnlockPerkId > 0) {
            EXPECT_NE(perks.Get(row.UnlockPerkId), nullptr) << "star perk " << row.UnlockPerkId;
        }
    for (auto& row : T().TowerEvolve().items)
        for (int32_t perk : row.UnlockPerkIds.ToListInt()) {
            EXPECT_NE(perks.Get(perk), nullptr) << "evolve perk " << perk;
        }

    auto& tiers = T().PerkTier();
    std::set<int32_t> tierIds, tieredPerks;
    for (auto& row : tiers.items) {
        EXPECT_TRUE(tierIds.insert(row.Tier).second) << "tier " << row.Tier << " twice";
        EXPECT_GT(row.PerkChance, 0) << "tier " << row.Tier;
        for (int32_t perk : row.PerkList.ToListInt()) {
            EXPECT_NE(perks.Get(perk), nullptr) << "tier perk " << perk;
            // One set is shared by all tiers, so a perk listed twice fails whether the second
            // mention is in another tier or in the same list.
            EXPECT_TRUE(tieredPerks.insert(perk).second) << "perk " << perk << " in two tiers";
        }
    }
    for (int32_t level = 0; level < PerkTierRecord::LevelCount; ++level) {
        auto chances = tiers.GetTierChance(level);
        // The chances of all tiers at a level are summed. Single tiers may be at 0, but 0 in each
        // of them would leave nothing to draw at that level.
        EXPECT_GT(std::accumulate(chances.begin(), chances.end(), 0), 0) << "level " << level;
    }
}

// Boosters are reached in three ways, each checked here: by position in the table, by item, and by
// the ids that the configuration holds.
TEST_F(ContentTowersTest, BoostersHaveRowsThatTheBarAndTheirItemsFind) {
    auto& abilities = T().Ability();
    for (size_t i = 0; i < abilities.items.size(); ++i)  // boosters are addressed by position
        EXPECT_EQ(abilities.items[i].Id, int32_t(i));
    // Walks the numbers between the first and last booster item, so each number in that range
    // needs a row. Enum values added between the two are covered without a change here.
    for (int32_t item = int32_t(ItemID::Booster_Meteor); item <= int32_t(ItemID::Booster_MainBaseClear); ++item) {
        auto row = abilities.Get(ItemID(item));
        ASSERT_NE(row, nullptr) << item;
        // A booster spends the item named "Booster_" + its name without spaces.
        std::string itemName = "Booster_" + row->Name;
        itemName.erase(std::remove(itemName.begin(), itemName.end(), ' '), itemName.end());
        bool found = false;
        // Name and number must match in the same enum entry, so a row whose name belongs to a
        // different booster's item fails. A row named "Rain Of Fire", for example, gives
        // "Booster_RainOfFire".
        for (auto [name, value] : engine::EnumInfo<ItemID>::Names()) found |= name == itemName && value == item;
        EXPECT_TRUE(found) << itemName;
        EXPECT_GT(row->Cooldown, 0.0f) << item;
    }
    for (int32_t id : GameConfigTable::AbilityToBoosterIds()) {
        EXPECT_NE(abilities.Get(id), nullptr) << id;
    }
    EXPECT_NE(abilities.Get(GameConfigTable::AbilityUltimateId()), nullptr);
}

// Follows ids across tables: from towers, boosters and perks to effects, then from evolve steps
// through perks and effects to skills. It skips itself when a target table is not packaged, and
// does so before that table is read.
TEST_F(ContentTowersTest, EffectsAndSkillsNamedByTheseRowsExist) {
    if (!Packaged(Tables::EffectTableAddress)) GTEST_SKIP() << "no packaged effect table yet";
    auto& effects = T().Effect();
    auto hasEffect = [&](int32_t id) {
        // Compares the Id of each row, so the position of an effect in the table plays no part in
        // these checks.
        return std::any_of(effects.items.begin(), effects.items.end(), [&](auto& e) { return e.Id == id; });
    };
    EXPECT_TRUE(hasEffect(53)) << "the perk fallback effect";
    EXPECT_TRUE(hasEffect(GameConfigTable::InstantKillEffectId()));
    EXPECT_TRUE(hasEffect(GameConfigTable::x2DamageEffectId()));
    for (auto& row : T().Tower().items)
        for (int32_t id : row.EffectOnHitId.ToListInt()) {
            EXPECT_TRUE(hasEffect(id)) << "tower on-hit " << id;
        }
    for (auto& row : T().Ability().items)
        for (int32_t id : row.EffectOnHit.ToListInt()) {
            EXPECT_TRUE(hasEffect(id)) << "booster on-hit " << id;
        }
    for (auto& row : T().Perk().items)
        if (row.EffectId != -1) {
            EXPECT_TRUE(hasEffect(row.EffectId)) << "perk " << row.Id << " effect " << row.EffectId;
        }

    // Comes after the effect checks on purpose: without a skill table these have already run, and
    // just the part below is skipped.
    if (!Packaged(Tables::SkillAddress)) GTEST_SKIP() << "no packaged skill table yet";
    auto& skills = T().Skill();
    // Each tower's evolve-0 perks reach a skill through their effects.
    for (auto id : TowerIds()) {
        // Stays -1 when none of the step's perks leads to an effect with a skill, and then the
        // search below finds no skill with that id. If several effects name a skill, the last one
        // found is the one checked.
        int32_t skillId = -1;
        for (int32_t perkId : T().TowerEvolve().Get(id, 0)->UnlockPerkIds.ToListInt()) {
            auto perk = T().Perk().Get(perkId);
            for (auto& e : effects.items)
                if (perk && e.Id == perk->EffectId && e.towerSkillId != -1) skillId = e.towerSkillId;
        }
        EXPECT_TRUE(std::any_of(skills.items.begin(), skills.items.end(), [&](auto& s) { return s.Id == skillId; }))
            << int32_t(id) << " skill " << skillId;
    }
}

}  // namespace
}  // namespace Tarvel
