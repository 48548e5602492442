/*
 * Checks perks from matching to purchase: which ids a perk covers, when it may be bought, what its
 * getters answer, what buying does to a battle, and how a table row is read and written back.
 * Perks are built with MakePerk; those to be bought are first registered through Catalogue, then
 * Battle sets the scene and Buy picks a perk by its id. The catalogue (db), the scripted battle
 * and the PerkManager are shared state, so tests that edit db->perkList do so between Catalogue
 * and Battle, and set wave or resources after Battle.
 */
#include "game/skills/Perk.h"

#include <gtest/gtest.h>

#include "game/data/PerkTable.h"
#include "game/data/Tables.h"
#include "game/skills/AbilityDB.h"
#include "tests/game/TestResources.h"
#include "tests/game/skills/PerkFixture.h"

namespace Dravik {
namespace {

// Nests the resource roots inside the base fixture's lifetime: opened after its set-up, dropped
// before its tear-down. The boss look-ups behind CheckID and the effect with id 202 in the row
// test depend on these tables being loaded.
class PerkTest : public PerkFixture {
protected:
    void SetUp() override {
        PerkFixture::SetUp();
        Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});  // the shipped creep and effect tables
    }
    void TearDown() override {
        Tarvel::DropResourceRoots();
        PerkFixture::TearDown();
    }
};

// With applyToAll set, creep and boss perks still ask what the id is: 5 fails ModifyCreep because
// it is a boss, and 999 fails both because it is unknown. ModifyTower accepts 999 without such a
// look-up. With the flag off, only the perk's own list decides, so GainLife, which has none,
// matches nothing.
TEST_F(PerkTest, CheckIdByKindListsAndApplyToAll) {
    // Shipped creeps: 0 walks (no boss), 5 is a boss, 999 does not exist.
    struct Case { PerkType type; bool all; int32_t id; bool match; };
    const std::vector<Case> cases{
        {PerkType::ModifyCreep, true, 0, true},      {PerkType::ModifyCreep, true, 5, false},
        {PerkType::ModifyCreep, true, 999, false},   {PerkType::ModifyBoss, true, 5, true},
        {PerkType::ModifyBoss, true, 0, false},      {PerkType::ModifyBoss, true, 999, false},
        {PerkType::ModifyCreep, false, 3, true},     {PerkType::ModifyCreep, false, 4, false},
        {PerkType::ModifyBoss, false, 3, true},      {PerkType::ModifyTower, true, 999, true},
        {PerkType::ModifyTower, false, 3, true},     {PerkType::ModifyTower, false, 4, false},
        {PerkType::ModifyAbility, false, 3, true},   {PerkType::ModifyEffect, false, 3, true},
        {PerkType::ModifyPerkCost, false, 3, true},  {PerkType::GainLife, false, 3, false},
        {PerkType::GainLife, true, 3, true},
    };
    for (const Case& c : cases) {
        Perk p = MakePerk(1, c.type);
        p.applyToAll = c.all;
        // Each kind looks in its own list only.
        std::vector<int32_t>* own = c.type == PerkType::ModifyCreep      ? &p.creepPIDList
                                    : c.type == PerkType::ModifyBoss     ? &p.bossPIDList
                                    : c.type == PerkType::ModifyTower    ? &p.towerPIDList
                                    : c.type == PerkType::ModifyAbility  ? &p.abilityPIDList
                                    : c.type == PerkType::ModifyEffect   ? &p.effectPIDList
                                    : c.type == PerkType::ModifyPerkCost ? &p.perkPIDList
                                                                          : nullptr;
        // The list holds 3 in the applyToAll rows too, so id 0 passing for ModifyCreep shows that
        // the flag decided and not the list.
        if (own) *own = {3};
        EXPECT_EQ(p.CheckID(c.id), c.match) << int(c.type) << " all " << c.all << " id " << c.id;
    }
    // Puts the id into the wrong list on purpose: a tower perk must not match 3 because
    // creepPIDList contains it.
    Perk tower = MakePerk(1, PerkType::ModifyTower);
    tower.creepPIDList = {3};
    EXPECT_FALSE(tower.CheckID(3));
}

// A later failing test replaces the status and text of an earlier one. With both level and wave
// unmet the answer is the wave, and with both wave and prerequisite unmet it is the prerequisite,
// so reordering the tests in UpdateStatus changes what the player reads.
TEST_F(PerkTest, StatusTestsRunInOrderAndTheLastFailingOneIsShown) {
    Perk base = MakePerk(0, PerkType::ModifyTower);
    base.name = "Sharp";
    Perk other = MakePerk(1, PerkType::ModifyTower);
    other.name = "Quick";
    Catalogue({base, other, MakePerk(2, PerkType::ModifyTower)});
    Battle();
    // The wave counts from 0, so the value 1 satisfies minWave 2 but not minWave 3. The level
    // bound is inclusive as well: minLevel 4 passes against a highest of 4, and 5 fails.
    battle.wave = 1;  // the second wave runs
    battle.highest = 4;

    struct Case {
        const char* name;
        int32_t minLevel, minWave, minPerkCount;
        std::vector<int32_t> prereq;
        Perk_Status status;
        std::string text;
    };
    const std::vector<Case> cases{
        {"ready", 4, 2, 0, {}, Perk_Status::Ready, ""},
        {"wave", 0, 3, 0, {}, Perk_Status::InsufficientWave, "available after wave 3"},
        {"wave, then prerequisite", 0, 3, 0, {0}, Perk_Status::PrereqNoMet, "require Sharp"},
        {"level", 5, 0, 0, {}, Perk_Status::InsufficientLvl, "available in later game"},
        {"level, then wave", 5, 3, 0, {}, Perk_Status::InsufficientWave, "available after wave 3"},
        {"perk count", 0, 0, 1, {}, Perk_Status::InsufficientPP, "available after 1 perks has been purchased"},
        {"two prerequisites", 0, 0, 0, {1, 0}, Perk_Status::PrereqNoMet, "require Quick, Sharp"},
        {"an unknown prerequisite", 0, 0, 0, {42}, Perk_Status::PrereqNoMet, "require perk 42"},
    };
    for (const Case& c : cases) {
        // This perk stands apart from the catalogue's own entry 2. Only its prerequisites are
        // looked up there, which gives the names Quick and Sharp in list order; id 42 has no entry
        // and is shown by number.
        Perk p = MakePerk(2, PerkType::ModifyTower);
        p.minLevel = c.minLevel;
        p.minWave = c.minWave;
        p.minPerkCount = c.minPerkCount;
        p.prereq = c.prereq;
        EXPECT_EQ(p.UpdateStatus(), c.status) << c.name;
        EXPECT_EQ(p.GetDespUnavailable(), c.text) << c.name;
    }

    // A reference to the catalogue's own perk, so that the purchases below are seen through it.
    Perk& waiting = *PerkManager::GetPerkFromList(2);
    waiting.prereq = {0, 1};
    EXPECT_FALSE(waiting.IsAvailable());
    Buy(1, false);
    EXPECT_EQ(waiting.UpdateStatus(), Perk_Status::PrereqNoMet);
    // Bought ids leave the prerequisite list, so the perk itself changes: {0, 1} becomes {0} once
    // perk 1 is bought, and is empty after perk 0. Code that needs the full list must not read it
    // from a live perk.
    EXPECT_EQ(waiting.prereq, std::vector<int32_t>{0});
    Buy(0, false);
    EXPECT_TRUE(waiting.IsAvailable());
    EXPECT_TRUE(waiting.prereq.empty());
    Buy(2, false);
    // A wave this low shows that Purchased takes precedence over the availability tests.
    battle.wave = -5;
    EXPECT_EQ(waiting.UpdateStatus(), Perk_Status::Purchased);
}

// Neutral means 0 for an added value, 1 for a factor, -1 for a skill id and null for a resource
// list. After SetupCallback only the side matching effType answers with the perk's values; the
// other stays neutral, so a caller can apply both without counting a perk twice.
TEST_F(PerkTest, CallbacksAnswerNeutralUntilInstalledAndForTheOtherKindOfValues) {
    for (Perk_EffType kind : {Perk_EffType::Modifier, Perk_EffType::Multiplier}) {
        Perk p = MakePerk(1, PerkType::ModifyTower, kind);
        p.applyToAll = true;
        p.effect.stats.hp = 7;
        p.effect.stats.towerSkillId = 3;
        p.effect.stats.aoeTargetCount = 4;
        p.effect.stats.cost = {2, 2};
        p.costMul = 5;
        p.gain = 6;
        EXPECT_EQ(p.GetMod(UnitStat::HP, 1), 0.0f);
        EXPECT_EQ(p.GetMul(UnitStat::HP, 1), 1.0f);
        EXPECT_EQ(p.GetModSkillId(1), -1);
        EXPECT_EQ(p.GetModCostRsc(1), nullptr);
        p.SetupCallback();
        const bool mul = kind == Perk_EffType::Multiplier;
        EXPECT_EQ(p.GetMod(UnitStat::HP, 1), mul ? 0.0f : 7.0f);
        EXPECT_EQ(p.GetMul(UnitStat::HP, 1), mul ? 7.0f : 1.0f);
        // A skill id has no multiplier form, so a Multiplier perk keeps answering -1 although
        // towerSkillId is 3.
        EXPECT_EQ(p.GetModSkillId(1), mul ? -1 : 3);
        EXPECT_EQ(p.GetModAoeTargetCount(1), mul ? 0 : 4);
        EXPECT_EQ(p.GetMulAoeTargetCount(1), mul ? 4 : 1);
        // The single costMul field feeds both getters, as an addend of 5 or a factor of 5
        // depending on effType. The use limit takes its 6 from gain in the same way.
        EXPECT_EQ(p.GetModCost(1), mul ? 0.0f : 5.0f);
        EXPECT_EQ(p.GetMulCost(1), mul ? 5.0f : 1.0f);
        EXPECT_EQ(p.GetModUseLimit(1), mul ? 0.0f : 6.0f);
        // Here the neutral answer is a null pointer and not an empty list, so callers have to test
        // it before reading.
        EXPECT_EQ(p.GetModCostRsc(1) != nullptr, !mul);
        EXPECT_EQ(p.GetMulCostRsc(1) != nullptr, mul);
        EXPECT_EQ(p.GetModRscGain(1) != nullptr, !mul);
        EXPECT_EQ(p.GetMulRscGain(1) != nullptr, mul);
        // The perk-price callbacks stay neutral whatever is installed.
        EXPECT_EQ(p.GetCostMul(1), 1.0f);
        // Unlike the resource getters above, this one returns a list that can be dereferenced even
        // when it is neutral.
        EXPECT_TRUE(p.GetCost(1)->empty());
        // A copy answers neutral again.
        EXPECT_EQ(p.Clone().GetMod(UnitStat::HP, 1), 0.0f);
        EXPECT_EQ(p.Clone().GetMul(UnitStat::HP, 1), 1.0f);
    }
}

// What buying a perk of each kind does to the battle.
TEST_F(PerkTest, BuyingAppliesEachKindOnce) {
    // A reference to the battle's own log, so clearing it below empties what the next purchase
    // writes to.
    std::vector<std::string>& calls = battle.calls;

    struct Case { PerkType type; Perk_EffType kind; float gain; std::vector<float> gains; std::string call; };
    const auto M = Perk_EffType::Modifier, X = Perk_EffType::Multiplier;
    // Life amounts are cut toward zero: 5.7 gives 5, and -2.7 gives -2 where rounding down would
    // give -3. In the regeneration and resource calls the logged number is ten times the perk's,
    // so 0.5 reads as 5 and 100 as 1000. Modifier and Multiplier regeneration go to different
    // calls.
    const std::vector<Case> cases{
        {PerkType::NewTower, M, 0, {}, "tower 7 3"},
        {PerkType::GainLife, M, 5.7f, {}, "life 5"},
        {PerkType::GainLife, M, -2.7f, {}, "life -2"},
        {PerkType::LifeCap, X, 3.9f, {}, "cap 3"},
        {PerkType::LifeRegen, M, 0.5f, {}, "regen+ 5"},
        {PerkType::LifeRegen, X, 1.5f, {}, "regenx 15"},
        {PerkType::GainRsc, M, 0, {100, 0}, "gold 1000;0"},
        {PerkType::RscRegen, M, 0, {1, 0}, "rsc regen+ 10;0"},
        {PerkType::RscRegen, X, 0, {2, 1}, "rsc regenx 20;10"},
    };
    std::vector<Perk> perks;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The id equals the index, which lets Buy and GetPerkFromList below address each case by
        // its position.
        Perk p = MakePerk(int32_t(i), cases[i].type, cases[i].kind);
        p.gain = cases[i].gain;
        p.gainList = cases[i].gains;
        // Both tower ids are set on every perk, but only the NewTower case may show them in its
        // call.
        p.newTowerPID = 7;
        p.replaceTowerPID = 3;
        perks.push_back(p);
    }
    Catalogue(perks);
    Battle();
    for (size_t i = 0; i < cases.size(); ++i) {
        // Emptied before each purchase, so the comparison also fails if a perk makes a second
        // call.
        calls.clear();
        EXPECT_TRUE(Buy(int32_t(i), false));
        EXPECT_EQ(calls, std::vector<std::string>{cases[i].call}) << i;
        EXPECT_TRUE(PerkManager::GetPerkFromList(int32_t(i))->IsPurchased());
    }
}

// A change of the cap moves the stored amount by the same difference. The modifier takes the cap
// from 100 to 120 and the resource from 60 to 80; the factor 1.5 then takes the cap to 180, and
// the 60 gained lifts the resource to 140.
TEST_F(PerkTest, BoosterResourcePerksMoveTheCapAndRegeneration) {
    engine::GameObject* go = engine::GameObject::Create("Boosters");
    auto* boosters = go->AddComponent<AbilityManager>();
    Catalogue({MakePerk(0, PerkType::AbilityRscCap, Perk_EffType::Modifier),
               MakePerk(1, PerkType::AbilityRscCap, Perk_EffType::Multiplier),
               MakePerk(2, PerkType::AbilityRscRegen, Perk_EffType::Modifier),
               MakePerk(3, PerkType::NewAbility)});
    db->perkList[0].gain = 20.5f;  // ties to even: 20
    db->perkList[1].gain = 1.5f;
    db->perkList[2].gain = 0.5f;
    db->perkList[3].newAbilityPID = 4;
    Battle();
    boosters->rsc = 60;
    boosters->abilityList.assign(2, Ability{});
    boosters->abilityList[0].prefabID = 1;
    boosters->abilityList[1].prefabID = 2;
    Ability added;
    added.prefabID = 4;
    // Registered before the purchase, so that the NewAbility perk can find id 4 in the ability
    // list.
    AbilityDB::GetList().push_back(added);
    Buy(0, false);
    EXPECT_EQ(boosters->rscCap, 120);
    EXPECT_EQ(boosters->rsc, 80);
    Buy(1, false);
    EXPECT_EQ(boosters->rscCap, 180);
    EXPECT_EQ(boosters->rsc, 140);
    Buy(2, false);
    EXPECT_FLOAT_EQ(boosters->rscRegenRate, 2.5f);
    Buy(3, false);
    std::vector<int32_t> ids;
    for (const Ability& a : boosters->abilityList) ids.push_back(a.prefabID);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4}));
    // The new ability is appended, and its instance id equals its position after the two existing
    // ones.
    EXPECT_EQ(boosters->abilityList[2].instanceID, 2);
}

TEST_F(PerkTest, OutsideABattleABoughtPerkIsOnlyMarked) {
    Catalogue({MakePerk(0, PerkType::GainLife), MakePerk(1, PerkType::ModifyTower)});
    db->perkList[0].gain = 5;
    db->perkList[1].applyToAll = true;
    db->perkList[1].effect.stats.hp = 3;
    // Turns off the in-game flag that lets a purchase act on the battle.
    Battle([](PerkManager& m) { m.inGameScene = false; });
    EXPECT_TRUE(Buy(0, false));
    EXPECT_TRUE(Buy(1, false));
    EXPECT_TRUE(battle.calls.empty());
    EXPECT_TRUE(PerkManager::S().uPIDList.empty());
    // Perk 1 adds 3 hp to every tower, so anything but 0 here would mean that it had been put into
    // effect.
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::HP, 1), 0.0f);
    EXPECT_TRUE(PerkManager::GetPerkFromList(1)->IsPurchased());
}

TEST_F(PerkTest, TheTableRowIsLaidOverThePerkWithItsEffectOrTheFallbackEffect) {
    Tarvel::PerkRecord row;
    row.Id = 9;
    row.Name = "Bounty";
    row.Description = "More gold";
    row.IconName = "perk_gold";
    row.PerkType = PerkType::ModifyTower;
    row.Cost = 4;
    row.CostRsc = "10;0";
    row.MinPerkCountRequired = 2;
    row.PrePerksRequiredList = "1;3";
    row.ApplyToAll = false;
    row.EffectId = 202;  // shipped: damage x1.1, a multiplier
    row.TowerPIdList = "0;1";
    row.EffectPIdList = "";
    row.Gain = 1.5f;
    row.GainList = "2;0";
    row.NewTowerId = -1;
    row.ReplaceTowerId = -1;

    Perk p;
    // No row column carries this value, so LoadCsv has to leave it alone; it is checked after the
    // load.
    p.autoUnlockOnWave = 4;  // a field of the catalogue object only
    p.LoadCsv(row);
    EXPECT_EQ(p.prefabID, 9);
    EXPECT_EQ(p.name, "Bounty");
    EXPECT_EQ(p.icon, "perk_gold");
    EXPECT_EQ(p.costRsc, (std::vector<float>{10, 0}));
    EXPECT_EQ(p.prereq, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(p.towerPIDList, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(p.effType, Perk_EffType::Multiplier);
    EXPECT_EQ(p.effect.prefabID, 202);
    EXPECT_FLOAT_EQ(p.effect.stats.damageMin, 1.1f);
    // Statistics that a multiplier effect does not touch must load as 1, since a 0 would wipe out
    // whatever they are multiplied with.
    EXPECT_FLOAT_EQ(p.effect.stats.hp, 1.0f);
    EXPECT_EQ(p.effect.stats.cost, (std::vector<float>{1, 1}));
    EXPECT_FLOAT_EQ(p.effect.stats.sellDuration, 1.0f);  // a damage perk leaves selling as long as it was
    EXPECT_EQ(p.gainList, (std::vector<float>{2, 0}));
    EXPECT_EQ(p.autoUnlockOnWave, 4);

    // The authoring export gives the row back.
    Tarvel::PerkRecord back = p.ToPerkRecord();
    EXPECT_EQ(back.Name, row.Name);
    EXPECT_EQ(back.CostRsc, row.CostRsc);
    EXPECT_EQ(back.PrePerksRequiredList, row.PrePerksRequiredList);
    EXPECT_EQ(back.EffectId, 202);
    EXPECT_EQ(back.TowerPIdList, row.TowerPIdList);
    EXPECT_EQ(back.GainList, row.GainList);

    // No effect has this id, so the load falls back to effect 53 and the Modifier kind. Reusing p
    // also shows that the earlier Multiplier kind is overwritten.
    row.EffectId = 999;
    row.PerkType = PerkType::GainLife;
    p.LoadCsv(row);
    EXPECT_EQ(p.effect.prefabID, 53);
    EXPECT_EQ(p.effType, Perk_EffType::Modifier);
    // The export does not simply echo the loaded effect: p holds 53, yet the row gets -1.
    EXPECT_EQ(p.ToPerkRecord().EffectId, -1);  // a gain perk carries no statistics
    p.icon.clear();
    EXPECT_EQ(p.ToPerkRecord().IconName, "default_perk_icon");
}

// The predicates are independent of each other: RscGainWaveCleared uses both the single gain and
// the list, while GainRsc uses the list but has no modifier and multiplier forms. RscRegen has
// both forms, in line with its two calls in the purchase test.
TEST_F(PerkTest, KindPredicates) {
    struct Case { PerkType type; bool stats, gainValue, rscGain, gainList, modNMul; };
    for (const Case& c : std::vector<Case>{
             {PerkType::NewTower, false, false, false, false, false},
             {PerkType::ModifyTower, true, false, false, false, true},
             {PerkType::ModifyBoss, true, false, false, false, true},
             {PerkType::GainLife, false, true, false, false, false},
             {PerkType::GainRsc, false, false, false, true, false},
             {PerkType::RscRegen, false, false, false, true, true},
             {PerkType::RscGainWaveCleared, false, true, true, true, true},
             {PerkType::AbilityRscGainWaveCleared, false, true, false, false, true},
             {PerkType::ModifyPerkCost, false, false, false, false, true},
         }) {
        Perk p = MakePerk(0, c.type);
        EXPECT_EQ(p.UseStats(), c.stats) << int(c.type);
        EXPECT_EQ(p.UseGainValue(), c.gainValue) << int(c.type);
        EXPECT_EQ(p.IsRscGain(), c.rscGain) << int(c.type);
        EXPECT_EQ(p.UseGainList(), c.gainList) << int(c.type);
        EXPECT_EQ(p.SupportModNMul(), c.modNMul) << int(c.type);
        EXPECT_EQ(p.IsForPerk(), c.type == PerkType::ModifyPerkCost);
    }
}

}  // namespace
}  // namespace Dravik
