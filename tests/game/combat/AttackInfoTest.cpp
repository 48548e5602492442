/*
 * Covers an attack from its creation to its effect on units. Building an AttackInfo from attacker
 * and target rolls effect, critical, damage and hit; ApplyAttack then spends the result on shield
 * and health, raises the events and spreads a splash. Tests remove the chance by reseeding the
 * generator, by giving equal damage bounds or by overwriting the rolled hit before applying it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/AttackInfo.h"
#include "game/combat/GdAgent.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
// A table where armour 0 takes 1.5 from damage type 1 and everything else 1.
void UseTable() {
    // S() gives one shared table, so what is written here is seen by later readers too. An
    // armour's modifiers are indexed by damage type, and the list therefore needs as many entries
    // as there are damage types.
    DamageTable::S().init = true;
    DamageTable::S().damageTypeList.assign(2, DamageType{});
    DamageTable::S().armorTypeList.assign(1, ArmorType{});
    DamageTable::S().armorTypeList[0].modifiers = {1, 1.5f};
}

// Equal bounds make the damage certain. The three target factors are stored as an addition to 1,
// so 0 leaves the damage unchanged.
FakeUnit* Attacker(float dmgMin, float dmgMax) {
    FakeUnit* s = MakeUnit({0, 0, 0}, 100, false);
    s->tower = true;
    Stats& st = s->statsList[0];
    st.damageMin = dmgMin;
    st.damageMax = dmgMax;
    st.creepCrit = st.bossCrit = st.flyingCreepCrit = 0;  // factors read 1
    return s;
}
}  // namespace

TEST_F(CombatScene, AnAttackTakesFourDrawsInOrderEffectCritDamageHit) {
    FakeUnit* src = Attacker(1, 50);
    src->statsList[0].effectOnHitIDList = {209};
    src->statsList[0].effectOnHitChance = 0.5f;
    src->statsList[0].critChance = 0.5f;
    src->statsList[0].critMultiplier = 3;
    src->statsList[0].hit = 0.9f;
    FakeUnit* tgt = MakeUnit({1, 0, 0});
    tgt->statsList[0].dodge = 0.4f;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine::Random::InitState(seed);
        // Initialisers in one declaration run from left to right, so these four draws repeat the
        // order the constructor has to follow. An added, dropped or swapped draw there would shift
        // the values after it and fail for some seeds.
        float e = engine::Random::value(), c = engine::Random::value(), d = engine::Random::Range(1.0f, 50.0f),
              h = engine::Random::value();
        // The same seed is set again so that the attack meets the very numbers just drawn.
        engine::Random::InitState(seed);
        AttackInfo a(src, tgt, true);
        EXPECT_EQ(a.UseEffect(), e < 0.5f) << seed;
        EXPECT_EQ(a.critical, c < 0.5f) << seed;
        // Rounding comes before the critical multiplier: a draw of 7.4 with a critical gives 7 x 3
        // = 21 and not 22.
        EXPECT_FLOAT_EQ(a.damage, std::nearbyint(d) * (c < 0.5f ? 3 : 1)) << seed;
        // The target's dodge is taken off the attacker's hit chance, leaving 0.5.
        EXPECT_EQ(a.hit, h < 0.9f - 0.4f) << seed;
    }
}

TEST_F(CombatScene, TheDamageOfARoll) {
    UseTable();
    struct Case { const char* name; float dmg; bool crit; int dmgType; float reduc; bool boss, flying, immune; float expected; };
    // The crit row works out as 7 x 2 x 1.5 x 0.8 = 16.8, with flying adding nothing. Halves round
    // to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A reduction of 3 is capped at 1 and
    // leaves 0, not a negative amount. In the last row the infinite critical reduction brings the
    // damage to 0 and not back to the plain 7.
    for (auto c : std::vector<Case>{
             {"fixed range", 10, false, 0, 0, false, false, false, 10},
             {"ties to even down", 2.5f, false, 0, 0, false, false, false, 2},
             {"ties to even up", 3.5f, false, 0, 0, false, false, false, 4},
             {"crit, table, reduction, flying", 7, true, 1, 0.2f, false, true, false, 16.8f},
             {"reduction above 1 reads 1", 7, false, 0, 3, false, false, false, 0},
             {"immune to crits", 7, true, 0, 0, false, false, true, 0},
         }) {
        FakeUnit* src = Attacker(c.dmg, c.dmg);
        // A chance of 2 lies above any draw, so the critical is certain, and with 0 it cannot
        // happen.
        src->statsList[0].critChance = c.crit ? 2 : 0;
        src->statsList[0].critMultiplier = 2;
        src->statsList[0].damageType = c.dmgType;
        FakeUnit* tgt = MakeUnit({1, 0, 0});
        tgt->statsList[0].dmgReduc = c.reduc;
        tgt->flying = c.flying;
        if (c.immune) tgt->statsList[0].critReduc = std::numeric_limits<float>::infinity();
        AttackInfo a(src, tgt, false);
        EXPECT_NEAR(a.damage, c.expected, 1e-4f) << c.name;
    }
    FakeUnit* src = Attacker(10, 10);
    src->statsList[0].bossCrit = 2;    // reads 3
    src->statsList[0].creepCrit = 1;   // reads 2
    FakeUnit* boss = MakeUnit({1, 0, 0});
    boss->boss = true;
    // Both factors apply to a boss: 10 x 3 x 2 = 60.
    EXPECT_FLOAT_EQ(AttackInfo(src, boss, false).damage, 60);
    // An attack made from a bare amount hits without a roll and carries no effect.
    EXPECT_TRUE(AttackInfo(25.0f).hit);
    EXPECT_FALSE(AttackInfo(25.0f).UseEffect());
}

TEST_F(CombatScene, AHitGoesThroughTheShieldFirstAndTheRecorderSeesTheRest) {
    FakeUnit* src = Attacker(25, 25);
    FakeUnit* tgt = MakeUnit({1, 0, 0}, 100);
    tgt->sh = 10;
    std::vector<float> towerDamage;
    Dravik::onTowerDealDamageEvent.Subscribe([&](UnitTower*, float d) { towerDamage.push_back(d); });
    std::vector<std::string> texts;
    Dravik::onTextOverlayE.Subscribe([&](const std::string& t, engine::Vector3, engine::Color, const engine::Sprite*) {
        texts.push_back(t);
    });
    DamageRecorder rec;
    rec.Start();
    AttackInfo a(src, tgt, false);
    // The constructor has rolled the hit already, so it is overwritten to make the outcome
    // certain.
    a.hit = true;
    tgt->ApplyAttack(a);
    EXPECT_EQ(tgt->sh, 0);
    EXPECT_EQ(tgt->hp, 85);
    // The shield takes 10 of the 25 and health the other 15. ApplyAttack writes that remainder
    // back into the attack, so code that needs the full amount must read it beforehand; the tower
    // event and the floating text still report 25.
    EXPECT_EQ(a.damage, 15);
    ASSERT_EQ(rec.Rows().size(), 1u);
    EXPECT_EQ(rec.Rows()[0].damage, 15);
    EXPECT_FALSE(rec.Rows()[0].killed);
    EXPECT_EQ(towerDamage, std::vector<float>{25});
    EXPECT_EQ(texts, std::vector<std::string>{"25"});
    // The same attack is used again as a miss: health stays at 85 and the text says so.
    a.hit = false;
    a.damage = 5;
    tgt->ApplyAttack(a);
    EXPECT_EQ(tgt->hp, 85);
    EXPECT_EQ(texts.back(), "missed");
}

TEST_F(CombatScene, AKillSkipsTheEffectsAndAMissStillAppliesThem) {
    struct Case { float hp; bool hit; bool killed; size_t effects; };
    // Damage is 10, so a unit with 5 health dies when hit and receives no effect, while the same
    // unit missed lives on and does receive it.
    for (auto [hp, hit, killed, effects] : std::vector<Case>{{100, true, false, 1}, {5, true, true, 0}, {5, false, false, 1}}) {
        FakeUnit* src = Attacker(10, 10);
        FakeUnit* tgt = MakeUnit({1, 0, 0}, hp);
        int announced = 0;
        auto token = Dravik::onUnitKilledE.Subscribe([&](AttackInfo* a) { announced += a->tgtUnit.get() == tgt; });
        AttackInfo a(src, tgt, false);
        a.hit = hit;
        a.effectList.push_back(MakeEffect(false, 5, [](Effect&) {}));
        tgt->ApplyAttack(a);
        EXPECT_EQ(tgt->destroyedCount, killed ? 1 : 0) << hp << hit;
        EXPECT_EQ(announced, killed ? 1 : 0);
        EXPECT_EQ(tgt->allEffectList.size(), effects);
        // The handler holds references to this row's local variables, so it has to be removed
        // before they go out of scope.
        Dravik::onUnitKilledE.Unsubscribe(token);
    }
}

TEST_F(CombatScene, ASplashRollsAfreshForEachUnitUpToTheTargetCount) {
    FakeUnit* src = Attacker(1, 1000);
    src->statsList[0].aoeRange = 1;
    src->statsList[0].aoeTargetCount = 3;
    std::vector<FakeUnit*> creeps;
    for (int i = 0; i < 5; ++i) {
        // The creeps stand from x = 10 to 10.4 and the receiver at 10.2, so all five are within
        // the range of 1. The attacker stands 10 away at the origin, which shows that the range is
        // measured around the receiver.
        creeps.push_back(MakeUnit({10 + 0.1f * float(i), 0, 0}, 10000));
        SpawnManager::AddActiveUnit(creeps.back());
    }
    FakeUnit* far = MakeUnit({20, 0, 0}, 10000);
    SpawnManager::AddActiveUnit(far);
    FakeUnit* receiver = creeps[2];
    AttackInfo a(src, receiver, true);
    a.hit = true;
    // Kept before applying, because ApplyAttack may change the damage in the attack.
    const float own = a.damage;
    std::vector<Unit*> struck;
    receiver->ApplyAttack(a, &struck);
    EXPECT_EQ(struck.size(), 3u);
    EXPECT_FLOAT_EQ(receiver->hp, 10000 - own);
    EXPECT_EQ(far->hp, 10000);
    std::vector<float> others;
    for (FakeUnit* c : creeps) {
        bool inList = std::find(struck.begin(), struck.end(), c) != struck.end();
        if (c == receiver) continue;
        if (!inList) EXPECT_EQ(c->hp, 10000);
        else others.push_back(c->hp);
    }
    // Three units are struck, so at least two remain once the receiver is left out.
    EXPECT_GE(others.size(), 2u);
    // Each struck unit had its own roll (hit or miss, its own damage).
    bool differ = false;
    // A miss leaves 10000 and a roll of its own leaves some other value; either one differs from
    // the receiver's result, and a single difference is enough.
    for (float hp : others) differ = differ || hp != 10000 - own;
    EXPECT_TRUE(differ);
}

}  // namespace Dravik
