#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/TapDamage.h"
#include "game/combat/UnitMainBase.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "game/skills/SkillCreep.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {
namespace {

// A creep skill that counts what its creep tells it.
struct CountingCreepSkill : Tarvel::SkillCreep {
    void FixedUpdate(float) override { ++steps; }
    void Update() override { ++frames; }
    void CasterDie() override { ++dies; }
    void CasterDestroyed() override { ++destroyed; }
    int steps = 0, frames = 0, dies = 0, destroyed = 0;
};

class CreepScene : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        field_ = &WireTestCombatField();
    }
    TestCombatField& Field() { return *field_; }
    TestCombatField* field_ = nullptr;
    void TearDown() override {
        BattleScene::TearDown();
    }
    // A creep of `name` put at the start of the scene's route.
    UnitCreep* Walk(std::string_view name) {
        UnitCreep* c = Creep(name, {0, 0, 0});
        if (c) c->Init(0, route, 0, 0, true, false, nullptr, nullptr, -1);
        return c;
    }
    // The gate at `pos`, which the battle hands the creeps.
    UnitMainBase* Gate(engine::Vector3 pos) {
        engine::GameObject* go = engine::GameObject::Create("Gate");
        go->transform()->SetPosition(pos);
        UnitMainBase* gate = go->AddComponent<UnitMainBase>();
        Field().gate = gate;
        return gate;
    }
    static std::vector<UnitCreep*> ActiveOf(const UnitCreep* tmpl) {
        std::vector<UnitCreep*> out;
        for (Unit* u : SpawnManager::GetActiveUnitList())
            if (UnitCreep* c = u->GetCreep(); c && c->prefabID == tmpl->prefabID) out.push_back(c);
        return out;
    }
    static const Effect* FromCreep(const Unit* u, int srcPrefabID) {
        for (const EffectPtr& e : u->allEffectList)
            if (e->FromCreep() && e->srcPrefabID == srcPrefabID) return e.get();
        return nullptr;
    }
};

// A walker at the end of its route costs its life and leaves; a boss costs nothing on arrival, stays among the
// living creeps and takes the boss damage once every cycle of its attack and the interval.
TEST_F(CreepScene, AWalkerAtTheGateCostsItsLifeABossStaysAndTakesLifeEveryCycle) {
    Framework(0, 20, 2);
    Begin();
    GameControl::StartGame();
    Gate({3, 0, 0});
    CreepTemplate("LinhCoBan")->lifeLostOnDestination = 2;
    UnitCreep* walker = Walk("LinhCoBan");
    UnitCreep* boss = Walk("BossFly");
    ASSERT_TRUE(walker && boss);
    int frames = 0;
    while (!boss->arrived && frames++ < 1000) Frames(1);
    ASSERT_TRUE(boss->arrived);
    EXPECT_TRUE(walker->arrived);
    EXPECT_EQ(GameControl::GetLife(), 18);
    Frames(1);
    EXPECT_FALSE(walker->gameObject()->activeInHierarchy());
    EXPECT_TRUE(boss->gameObject()->activeInHierarchy());
    const auto& living = SpawnManager::GetActiveUnitList();
    EXPECT_NE(std::find(living.begin(), living.end(), boss), living.end());
    const float interval = Tarvel::GameConfigTable::BossAttackBaseInterval();
    const int damage = Tarvel::GameConfigTable::BossAttackBaseDamage();
    struct Case { float at; int life; };
    float t = 0;
    for (auto [at, life] : std::vector<Case>{{interval - 0.1f, 18}, {interval + 0.1f, 18 - damage},
                                             {2 * interval + 0.1f, 18 - 2 * damage}}) {
        Frames(int(std::lround((at - t) / engine::Time::fixedDeltaTime())));
        t = at;
        EXPECT_EQ(GameControl::GetLife(), life) << at << " s after the arrival";
    }
}

// A death pays its reward, life by chance, experience and the kill only when it counts; on its route it always
// releases its sub-creeps, which take the override's share of the parent and walk on from its place.
TEST_F(CreepScene, ADeathPaysOnlyWhenItCountsButAlwaysReleasesItsSubCreepsOnTheRoute) {
    Framework(0, 10, 20);
    game->lifeCap = 100;
    Begin();
    GameControl::StartGame();
    const int& exp = Field().gauntletExp;
    UnitCreep* tmpl = CreepTemplate("LinhCoBan");
    UnitCreep* subT = CreepTemplate("Speeder");
    ASSERT_TRUE(tmpl && subT);
    tmpl->rscGainOnDestroyed = {10, 5};
    tmpl->expGainOnDestroyed = 3;
    tmpl->lifeGainedOnDestroyedChance = 1;
    tmpl->lifeGainedOnDestroyed = 2;
    tmpl->spawnOnDestroyed = subT;
    tmpl->sodCount = 2;
    tmpl->sodOverride = {0.5f, -1, -1, 0.5f, 0.5f};
    struct Case { bool counts; int gold, life, kills, exp; };
    for (auto [counts, gold, life, kills, xp] : std::vector<Case>{{true, 10, 12, 1, 3}, {false, 10, 12, 1, 3}}) {
        UnitCreep* parent = Walk("LinhCoBan");
        ASSERT_NE(parent, nullptr);
        Frames(30);
        const size_t subsBefore = ActiveOf(subT).size();
        const CreepMover* at = parent->GetComponent<CreepMover>();
        const int wp = at->wpIdx, subWp = at->subWpIdx;
        const float parentHp = parent->Base().hp;
        parent->hp = 0;
        parent->Destroyed(true, counts, false);
        EXPECT_EQ(RscManager::GetResourceList()[0], gold) << counts;
        EXPECT_EQ(GameControl::GetLife(), life) << counts;
        EXPECT_EQ(spawner->creepKillCount, kills) << counts;
        EXPECT_EQ(exp, xp) << counts;
        std::vector<UnitCreep*> subs = ActiveOf(subT);
        ASSERT_EQ(subs.size(), subsBefore + 2) << counts;
        for (size_t i = subsBefore; i < subs.size(); ++i) {
            UnitCreep* sub = subs[i];
            EXPECT_EQ(sub->rscGainOnDestroyed, (std::vector<int32_t>{5, 2}));  // 2.5 rounds to 2
            EXPECT_EQ(sub->expGainOnDestroyed, 2);                             // 1.5 rounds to 2
            EXPECT_FLOAT_EQ(sub->Base().hp, parentHp * 0.5f);
            EXPECT_FLOAT_EQ(sub->hp, sub->GetFullHP());
            EXPECT_FLOAT_EQ(sub->Base().speed, subT->Base().speed);  // -1 keeps its own
            const CreepMover* m = sub->GetComponent<CreepMover>();
            EXPECT_EQ(m->wpIdx, wp);
            EXPECT_EQ(m->subWpIdx, subWp);
        }
    }
}

// Area creeps strike the towers in range on their cooldown, never the gate, and look again 0.1 s later when none
// is in range.
TEST_F(CreepScene, AnAreaCreepStrikesTheTowersInRangeButNeverTheGate) {
    Framework(0, 10);
    Begin();
    GameControl::StartGame();
    UnitTower* nearTower = Tower("Mg_1", {1, 0, 0});
    UnitTower* farTower = Tower("Mg_1", {6, 0, 0});
    UnitMainBase* gate = Gate({0, 0, 1});
    Frames(2);
    UnitCreep* c = Creep("LinhCoBan", {0, 0, 0});
    ASSERT_TRUE(nearTower && farTower && c);
    c->creepType = UnitCreep::CreepType::AOE;
    Stats& s = c->statsList[0];
    s.attackRange = 2;
    s.cooldown = 1;
    s.damageMin = s.damageMax = 1;
    s.hit = 1;
    c->cooldown = 0;
    for (Unit* u : std::initializer_list<Unit*>{nearTower, farTower, gate}) u->hp = 100;  // none falls to one strike
    const float nearHp = nearTower->hp, farHp = farTower->hp, gateHp = gate->hp;
    Frames(1);
    EXPECT_LT(nearTower->hp, nearHp);
    EXPECT_EQ(farTower->hp, farHp);
    EXPECT_EQ(gate->hp, gateHp);
    EXPECT_NEAR(c->cooldown, 1.0f, 0.03f);
    c->transform()->SetPosition({20, 0, 0});
    c->cooldown = 0;
    Frames(1);
    EXPECT_NEAR(c->cooldown, 0.1f, 1e-4f);
}

// A support creep buffs the creeps in its range for as long as they stay; a buff shared by two supporters of one
// kind lasts until the last of them lets go.
TEST_F(CreepScene, SupportBuffsLastWhileInRangeAndWhileASupporterOfTheKindRemains) {
    Framework(0, 10);
    Begin();
    GameControl::StartGame();
    int effectId = -1;
    for (auto& e : *EffectDB::GetList())
        if (!e.stun && !e.instantKill && !e.stackable) {
            effectId = e.prefabID;
            break;
        }
    ASSERT_GE(effectId, 0);
    auto supporter = [&](engine::Vector3 pos) {
        UnitCreep* s = Creep("LinhCoBan", pos);
        s->creepType = UnitCreep::CreepType::Support;
        s->statsList[0].attackRange = 2;
        s->statsList[0].effectOnHitIDList = {effectId};
        s->cooldown = 0;
        return s;
    };
    UnitCreep* a = Creep("Speeder", {1, 0, 0});
    UnitCreep* b = Creep("Speeder", {5, 0, 0});
    UnitCreep* s1 = supporter({0, 0, 0});
    UnitCreep* s2 = supporter({2, 0, 0});
    Frames(1);
    const Effect* buff = FromCreep(a, s1->prefabID);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->durationRemain, std::numeric_limits<float>::infinity());
    EXPECT_EQ(a->allEffectList.size(), 1u);  // two supporters of one kind share one copy
    EXPECT_EQ(FromCreep(b, s1->prefabID), nullptr);
    EXPECT_EQ(a->supportSrcList.size(), 2u);
    EXPECT_EQ(FromCreep(s2, s1->prefabID), nullptr);  // supporters buff no supporter

    s1->transform()->SetPosition({-10, 0, 0});
    Frames(10);
    EXPECT_NE(FromCreep(a, s1->prefabID), nullptr);  // the other supporter still holds it
    EXPECT_EQ(a->supportSrcList.size(), 1u);
    s2->Destroyed(false, false, false);
    Frames(2);
    EXPECT_EQ(FromCreep(a, s1->prefabID), nullptr);

    // A buffed creep that dies and comes back from the pool carries nothing of its last life.
    s1->transform()->SetPosition({0, 0, 0});
    Frames(10);
    ASSERT_EQ(a->supportSrcList.size(), 1u);
    a->hp = 0;
    a->Destroyed(false, false, false);
    Frames(1);
    UnitCreep* again = Creep("Speeder", {30, 0, 0});
    ASSERT_EQ(again, a);
    EXPECT_TRUE(again->supportSrcList.empty());
    EXPECT_TRUE(again->allEffectList.empty());
}

// A spawner releases its sub-creeps every cooldown, each at the override's share of its own hit points.
TEST_F(CreepScene, ASpawnerReleasesItsSubCreepsEveryCooldown) {
    Framework(0, 10, 20);
    Begin();
    GameControl::StartGame();
    UnitCreep* subT = CreepTemplate("Speeder");
    UnitCreep* sp = Walk("LinhCoBan");
    ASSERT_TRUE(subT && sp);
    sp->creepType = UnitCreep::CreepType::Spawner;
    sp->spawnerPrefab = subT;
    sp->spawnerCount = 2;
    sp->statsList[0].cooldown = 1;
    sp->cooldown = 1;
    struct Case { int frames; size_t subs; };
    for (auto [frames, subs] : std::vector<Case>{{45, 0}, {10, 2}, {50, 4}}) {
        Frames(frames);
        EXPECT_EQ(ActiveOf(subT).size(), subs) << frames;
    }
    for (UnitCreep* sub : ActiveOf(subT)) EXPECT_FLOAT_EQ(sub->Base().hp, sp->Base().hp * 0.5f);
}

// A turret creep that stops to attack is held while it has a target and for half a second of battle time after
// each attack; after its attack limit it drops the target and walks on for its stop cooldown.
TEST_F(CreepScene, AStoppingTurretCreepIsHeldHalfASecondAfterAnAttackAndWalksOnAfterItsLimit) {
    Framework(0, 10, 20);
    Begin();
    GameControl::StartGame();
    UnitCreep* c = Walk("LinhCoBan");
    ASSERT_NE(c, nullptr);
    c->creepType = UnitCreep::CreepType::Turret;
    c->stopToAttack = true;
    c->attackLimitPerStop = 2;
    c->stopToAttackCooldown = 3;
    c->CreepAttackCount();
    EXPECT_FALSE(c->CreepIsOnAttackCD());
    struct Case { int frames; float speedMul; };
    for (auto [frames, mul] : std::vector<Case>{{10, 0}, {12, 0}, {5, 1}}) {  // 0.2 s, 0.44 s, 0.54 s
        Frames(frames);
        EXPECT_EQ(c->speedMultiplier, mul) << frames;
    }
    Tower("Mg_1", {0, 0, 0});
    c->attackTarget = TowerManager::GetActiveTowerList().back();
    c->CreepAttackCount();
    EXPECT_FALSE(c->attackTarget);
    EXPECT_TRUE(c->CreepIsOnAttackCD());
    EXPECT_FLOAT_EQ(c->stopToAttackCD, 3);
}

// Creep skills step and tick only while the battle plays, and hear their creep's death and its leaving.
TEST_F(CreepScene, CreepSkillsRunOnlyWhileTheBattlePlaysAndHearTheirCreepsEnd) {
    Framework(0, 10);
    Begin();
    Tarvel::SkillCreep::Register("Tarvel.SCRestoreHp", [] { return std::make_unique<CountingCreepSkill>(); });
    UnitCreep* c = Creep("Support", {0, 0, 0});
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->skillCreepInstances.size(), 1u);
    auto& skill = static_cast<CountingCreepSkill&>(*c->skillCreepInstances[0]);
    Frames(5);
    EXPECT_EQ(skill.steps + skill.frames, 0);
    GameControl::StartGame();
    Frames(5);
    EXPECT_EQ(skill.steps, 5);
    EXPECT_EQ(skill.frames, 5);
    GameControl::PauseGame();
    Frames(5);
    EXPECT_EQ(skill.steps, 5);
    GameControl::UnpauseGame();
    c->hp = 0;
    c->Destroyed(true, true, false);
    EXPECT_EQ(skill.dies, 1);
    EXPECT_EQ(skill.destroyed, 1);
}

// A creep that lives without skills and is given some (made afresh, as a teleport does) updates them every frame
// from then on.
TEST_F(CreepScene, SkillsMadeDuringACreepsLifeUpdateFromThen) {
    Framework(0, 10);
    Begin();
    Tarvel::SkillCreep::Register("Tarvel.SCRestoreHp", [] { return std::make_unique<CountingCreepSkill>(); });
    const std::vector<int32_t> supportSkills = Creep("Support", {0, 0, 0})->skillIds;
    ASSERT_FALSE(supportSkills.empty());
    UnitCreep* c = Creep("LinhCoBan", {1, 0, 0});
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->skillCreepInstances.empty());
    GameControl::StartGame();
    Frames(2);
    c->skillIds = supportSkills;
    c->LoadQuorAttribute();
    ASSERT_EQ(c->skillCreepInstances.size(), 1u);
    auto& skill = static_cast<CountingCreepSkill&>(*c->skillCreepInstances[0]);
    Frames(3);
    EXPECT_EQ(skill.frames, 3);
    EXPECT_EQ(skill.steps, 3);
}


// A creep's full hit points are the config's hit points per tower attack times those of its level; a battle reads
// the config as it stands when the battle begins.
TEST_F(CombatScene, FullHitPointsScaleWithTheConfigOfTheBattle) {
    using Tarvel::GameConfigEnum;
    auto& rows = Tarvel::Tables::Instance().Config().items;
    auto row = std::find_if(rows.begin(), rows.end(),
                            [](const auto& r) { return r.ConfigType == GameConfigEnum::TowerAtkToCreepHp; });
    ASSERT_NE(row, rows.end());
    UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
    ASSERT_NE(creep, nullptr);
    const float level = Tarvel::GameConfigTable::TowerAtkToCreepHp() *
                        float(Tarvel::Formula::GetHpEnemy(creep->Base().hp));
    EXPECT_FLOAT_EQ(creep->GetFullHP(), level);
    const float scale = Tarvel::GameConfigTable::TowerAtkToCreepHp();
    for (float factor : {2.0f, 0.5f}) {
        row->Value.Value = std::to_string(scale * factor);
        Tarvel::GameRoot::Current().BeginBattle();
        EXPECT_FLOAT_EQ(creep->GetFullHP(), level * factor) << "config x" << factor;
    }
}

// The battle's hit points per wave and its wave, as a test sets them.
struct WaveField : BattleCombatField {
    int GetCurrentWaveIndex() const override { return wave; }
    float WaveIdxOffsetCreepHpLevel() const override { return perWave; }
    int wave = 0;
    float perWave = 0;
};

// The full hit points follow every change of the creep's level, asked again and again as its bar does: a level
// asked before, a new one, the same one once more, one a wave adds to, and a level that is not a number, which is
// reported each time.
TEST_F(CombatScene, FullHitPointsFollowEachLevelAskedInTurn) {
    auto owned = std::make_unique<WaveField>();
    WaveField& field = *owned;
    Tarvel::BattleScope().Wire<CombatField>(std::move(owned));
    UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
    ASSERT_NE(creep, nullptr);
    const float scale = Tarvel::GameConfigTable::TowerAtkToCreepHp();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct LevelCase { float baseHp, effectMod, effectMul, perWave; int wave; float rowHp; bool boss; };
    const std::vector<LevelCase> cases = {
        {3, 0, 1, 0, 0, 1, false},     {3, 0, 1, 0, 0, 1, false},     {40, 0, 1, 0, 0, 1, false},
        {3, 0, 1, 0, 0, 1, false},     {3, 2, 1, 0, 0, 1, false},     {3, 2, 1.5f, 0, 0, 1, false},
        {5, 0, 1, 0, 4, 1, false},     {5, 0, 1, 0.5f, 4, 2, false},  {5, 0, 1, 0.5f, 4, 2, true},
        {5, 0, 1, 0.5f, 7, 2, false},  {5, 0, 1, -0.0f, 7, -2, false}, {0.0f, 0, 1, 0, 3, 1, false},
        {-0.0f, 0, 1, 0, 3, -1, false}, {3, 0, 1, 0, 3, inf, false},  {3, 0, 1, 0, 0, nan, false},
        {nan, 0, 1, 0, 0, 1, false},   {nan, 0, 1, 0, 0, 1, false},   {1e12f, 0, 1, 0, 0, 1, false},
        {3, 0, 1, 0, 0, 1, false},
    };
    for (const LevelCase& c : cases) {
        creep->statsList[size_t(creep->level)].hp = c.baseHp;
        creep->activeEffectMod.stats.hp = c.effectMod;
        creep->activeEffectMul.stats.hp = c.effectMul;
        creep->record.hp = c.rowHp;
        creep->isBoss = c.boss;
        creep->ForgetFullHP();  // its statistics were written directly
        field.perWave = c.perWave;
        field.wave = c.wave;
        const float perWave = c.boss ? c.perWave * 0.5f : c.perWave;
        const float level = c.effectMod + c.baseHp + perWave * float(c.wave) * c.rowHp;
        engine::LogCapture log;
        const float expected = c.effectMul * (scale * float(Tarvel::Formula::GetHpEnemy(level)));
        const size_t reports = log.Lines().size();
        const float full = creep->GetFullHP();
        EXPECT_EQ(full, expected) << "base hp " << c.baseHp << " + " << c.effectMod << ", wave " << c.wave;
        EXPECT_EQ(log.Lines().size(), 2 * reports) << "base hp " << c.baseHp << ", wave " << c.wave;
    }
}

// A live creep keeps its full hit points between reads: what they follow from changes through the effects, the hit
// point overrides, its level, the battle's wave and its hit points per wave, and a trip through the pool; each change
// is read at once, as a fresh working out finds it.
TEST_F(CombatScene, KeptFullHitPointsFollowEveryChangeOfWhatTheyAreWorkedOutFrom) {
    auto owned = std::make_unique<WaveField>();
    WaveField& field = *owned;
    Tarvel::BattleScope().Wire<CombatField>(std::move(owned));
    UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
    ASSERT_NE(creep, nullptr);
    creep->record.hp = 2;
    creep->ForgetFullHP();
    // Effects of their own kinds, so that neither refreshes the other.
    auto hpEffect = [](bool multiplier, float value) {
        return MakeEffect(multiplier, 5, [&](Effect& e) {
            e.prefabID = e.ID = multiplier ? 901 : 900;
            e.stats.hp = value;
        });
    };
    struct Change {
        const char* what;
        std::function<void(UnitCreep*, WaveField&)> apply;
    };
    const std::vector<Change> changes = {
        {"a modifier effect", [&](UnitCreep* c, WaveField&) { c->ApplyEffect(hpEffect(false, 30)); }},
        {"a multiplier effect", [&](UnitCreep* c, WaveField&) { c->ApplyEffect(hpEffect(true, 3)); }},
        {"the effects cleared", [](UnitCreep* c, WaveField&) { c->ClearAllEffect(); }},
        {"an override", [](UnitCreep* c, WaveField&) { c->SetHP(c->Base().hp + 25); }},
        {"the override undone", [](UnitCreep* c, WaveField&) { c->ResetHP(); }},
        {"another level", [](UnitCreep* c, WaveField&) {
             const size_t other = c->level == 0 ? 1 : 0;
             if (c->statsList.size() <= other) c->statsList.resize(other + 1, c->Base());
             c->statsList[other].hp = c->Base().hp + 7;
             c->level = int32_t(other);
         }},
        {"hit points per wave", [](UnitCreep*, WaveField& f) { f.perWave = 0.5f, f.wave = 2; }},
        {"the next wave", [](UnitCreep*, WaveField& f) { f.wave = 3; }},
        // Put away, a pooled creep is reset from its template, which writes its statistics directly.
        {"a trip through the pool", [](UnitCreep* c, WaveField&) {
             c->gameObject()->SetActive(false);
             c->statsList[size_t(c->level)].hp += 10;
             c->gameObject()->SetActive(true);
         }},
    };
    for (const Change& change : changes) {
        const float before = creep->GetFullHP();
        EXPECT_EQ(creep->GetFullHP(), before) << change.what;
        change.apply(creep, field);
        const float kept = creep->GetFullHP();
        creep->ForgetFullHP();
        EXPECT_EQ(kept, creep->GetFullHP()) << change.what;
        EXPECT_NE(kept, before) << change.what << " changes the full hit points";
    }
}

}  // namespace
}  // namespace Dravik
