// The boosters' effect routines on a headless field of the shipped templates: what each strikes, where, and what
// it leaves behind; and the shipped booster content is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Templates.h"
#include "game/battle/BattleBoosters.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/Effect.h"
#include "game/data/AbilityTable.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "game/skills/AbilityDB.h"
#include "game/skills/AbilityManager.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

// Fires boosters by id at creeps placed by hand and checks, after a counted number of frames, who
// was struck and what remains. SetUp wires BattleBoosters as the booster field and starts the
// battle framework before it adds the AbilityManager that Fire works through. At puts creeps on
// the spawn manager's active list, and Fire lifts price, cooldown and use limits before
// activating. The effects play out over time, so the frame counts between the checks are part of
// what is tested.
class BoosterEffects : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        BattleBoosters::RegisterTypes();
        Tarvel::BattleScope().Wire<BoosterField>(std::make_unique<BattleBoosters>());
        // No length is passed, so there is no route, and no waves are set: the creeps on the field
        // are those the tests place.
        Framework(100, 10);
        Begin();
        boosters = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
        Frames(1);
    }
    // A creep standing at `pos`, on the field's list of active creeps.
    UnitCreep* At(engine::Vector3 pos) {
        UnitCreep* c = Creep("LinhCoBan", pos);
        const auto& active = SpawnManager::GetActiveUnitList();
        // A creep is added only when it is not listed yet; listed twice, it would be counted twice
        // by tests that compare the size of the list.
        if (c && std::find(active.begin(), active.end(), c) == active.end()) SpawnManager::AddActiveUnit(c);
        return c;
    }
    // Fires the battle's booster of `id` at `pos`, whatever its price and cooldown.
    Ability* Fire(int32_t id, engine::Vector3 pos) {
        // Boosters are named by id in the tests, but the manager looks them up and activates them
        // by index.
        const int32_t i = AbilityManager::GetAbilityIndex(id);
        Ability* a = AbilityManager::GetAbility(i);
        if (!a) return nullptr;
        // Enough resource, no cooldown and no earlier uses, so that activation is not refused for
        // any of these. An unknown booster returns null before this point, which the tests'
        // asserts catch.
        boosters->rsc = 1000;
        a->currentCD = 0;
        a->useCount = 0;
        return AbilityManager::ActivateAbility(i, pos);
    }
    // A creep that was switched off but not destroyed also counts as gone. Being static, it can be
    // handed straight to count_if.
    static bool Alive(UnitCreep* c) { return c && !c->IsDestroyed() && c->gameObject()->activeInHierarchy(); }
    AbilityManager* boosters = nullptr;
};

TEST_F(BoosterEffects, TheAimedFreezeStunsOnlyTheCreepsInItsArea) {
    UnitCreep* near = At({1, 0, 0});
    UnitCreep* far = At({12, 0, 0});
    ASSERT_TRUE(near && far);
    ASSERT_TRUE(AbilityManager::RequireTargetSelection(AbilityManager::GetAbilityIndex(2)));
    ASSERT_NE(Fire(2, {0, 0, 0}), nullptr);
    Frames(2);
    EXPECT_TRUE(near->IsStunned()) << "within the freeze's radius of the aimed point";
    EXPECT_FALSE(far->IsStunned());
}

TEST_F(BoosterEffects, TheGateClearRingStrikesTheCreepsWithinItsRadiusWithTheirFullHitPoints) {
    // The distances follow the table's radius: with a radius of 10 the creeps stand at 1, 9 and
    // 20. The radius has to stay well above 1, or the ring would reach the first two almost
    // together.
    const float radius = Tarvel::Tables::Instance().Ability().Get(Tarvel::ItemID::Booster_MainBaseClear)->AoeRadius;
    UnitCreep* close = At({1, 0, 0});
    UnitCreep* edge = At({radius * 0.9f, 0, 0});
    UnitCreep* out = At({radius * 2, 0, 0});
    ASSERT_NE(Fire(6, {0, 0, 0}), nullptr);
    // The ring spreads outward over several frames, so this count must be long enough to reach the
    // near creep and too short to reach the edge.
    Frames(10);
    EXPECT_FALSE(Alive(close)) << "struck in the first steps of the ring";
    EXPECT_TRUE(Alive(edge)) << "the ring has not reached it yet";
    Frames(60);
    EXPECT_FALSE(Alive(edge));
    EXPECT_TRUE(Alive(out));
}

TEST_F(BoosterEffects, TheThunderBallLeavesAnAreaOnTheCrowdThatSlowsAndThenGoesBackToItsPool) {
    UnitCreep* a = At({10, 0, 0});
    UnitCreep* b = At({10.5f, 0, 0});
    // Stands away from the pair, so its speed is the unslowed value the other two are compared
    // with.
    UnitCreep* alone = At({-10, 0, 0});
    ASSERT_NE(Fire(3, {0, 0, 0}), nullptr);
    Frames(2);
    EXPECT_LT(a->GetSpeed(), alone->GetSpeed()) << "the area fell on the two creeps, not the aimed point";
    EXPECT_LT(b->GetSpeed(), alone->GetSpeed());
    auto areas = engine::GameObject::FindObjectsOfType<BoosterGroundArea>();
    ASSERT_EQ(areas.size(), 1u);
    // With a lifetime of 4 seconds and a step of 0.02 this gives 200 + 5 frames. The spare five
    // cover the fraction the cast cuts off.
    const int steps = int(Tarvel::GameConfigTable::ThunderBallLifetime() / engine::Time::fixedDeltaTime()) + 5;
    Frames(steps);
    // The area is switched off rather than destroyed, which is why the pointer found earlier can
    // still be read here.
    EXPECT_FALSE(areas.front()->gameObject()->activeSelf()) << "back in its pool after its lifetime";
    EXPECT_TRUE(areas.front()->effects.empty()) << "an area in the pool holds no effects";
}

TEST_F(BoosterEffects, TeleportTakesHalfTheCreepsOffTheFieldAndCountsThemOut) {
    std::vector<UnitCreep*> creeps;
    for (int i = 0; i < 4; ++i) creeps.push_back(At({float(i) * 3, 0, 0}));
    ASSERT_NE(Fire(4, {0, 0, 0}), nullptr);
    // Checked before any frame runs: the creeps leave the active list during activation itself,
    // while their objects are checked only after the frames below.
    EXPECT_EQ(SpawnManager::GetActiveUnitList().size(), 2u) << "two of four leave the field at once";
    Frames(60);
    EXPECT_EQ(std::count_if(creeps.begin(), creeps.end(), Alive), 2);
}

TEST_F(BoosterEffects, AMeteorWithNoCreepOnTheFieldDoesNothingMore) {
    // Activation still succeeds on an empty field; only the ground area that would follow is
    // absent.
    ASSERT_NE(Fire(0, {0, 0, 0}), nullptr);
    Frames(60);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<BoosterGroundArea>().empty());
}

// Every booster of the catalogue has its table row, a routine for its effect, the effects it names, the item it
// spends and the objects its routine loads; the bar, the ultimate and the gate name boosters the battle has.
TEST_F(BoosterEffects, TheShippedBoosterContentIsComplete) {
    // Starts with the objects the routines load by name; the visuals named by each booster are
    // added in the loop, and all are checked together at the end.
    std::vector<std::string> objects{"Misc/" + Tarvel::GameConfigTable::ThunderBallPuddleObj(), "Misc/Booster_Scanner",
                                     "Misc/MainBaseClearCircle", "Misc/MainBaseClearTarget", "Misc/BoosterAimTarget",
                                     "Misc/MeteorRock", "Misc/RainOfFireRock", "Misc/FreezeBurst"};
    for (const Ability& a : AbilityDB::GetList()) {
        const Tarvel::AbilityRecord* row = Tarvel::Tables::Instance().Ability().Get(a.prefabID);
        ASSERT_NE(row, nullptr) << "booster " << a.prefabID;
        EXPECT_NE(a.effectType, Ability_EffectType::Custom) << a.name << " has a routine";
        Tarvel::ItemID item{};
        EXPECT_TRUE(a.GetBoosterItem(item)) << a.name;
        EXPECT_EQ(item, row->itemId) << a.name << ": the table's item is the one spent";
        // Negative ids in the list name no effect and are skipped.
        for (int32_t id : a.stats.effectOnHitIDList)
            if (id >= 0) {
                EXPECT_NE(EffectDB::GetPrefab(id), nullptr) << a.name << " names effect " << id;
            }
        for (const std::string& visual : {a.effectOnActivate, a.effectOnTarget})
            if (!visual.empty()) objects.push_back("Misc/" + visual);
    }
    for (const std::string& o : objects) EXPECT_TRUE(engine::Templates::Exists(o)) << o;
    std::vector<int32_t> named = Tarvel::GameConfigTable::AbilityToBoosterIds();
    named.push_back(Tarvel::GameConfigTable::AbilityUltimateId());
    named.push_back(Tarvel::Tables::Instance().Ability().Get(Tarvel::ItemID::Booster_MainBaseClear)->Id);
    // A booster the battle lacks would give a negative index.
    for (int32_t id : named) EXPECT_GE(AbilityManager::GetAbilityIndex(id), 0) << "booster " << id;
}

}  // namespace
}  // namespace Dravik
