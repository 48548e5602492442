/*
 * Checks how a unit's statistics are built from its base level, its running effects and the perks
 * that name its id, and how healing, shields, regeneration and the target point behave. A
 * statistic is (base + modifiers) * multipliers, after which some getters clamp the result. Perks
 * reach a unit through its prefabID, and the unit keeps their totals between reads, so several
 * tests change perks or ids and read again. The remaining tests work on hit points, shield and
 * transforms directly, running frames where time matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "game/combat/AttackInfo.h"
#include "game/skills/PerkManager.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
// One row of the getter table: how to set the base level, the modifier and the multiplier, which
// getter to read and what it should give.
struct GetterCase {
    const char* name;
    std::function<void(Stats&)> base;         // the unit's level
    std::function<void(Effect&)> mod, mul;    // one modifier and one multiplier effect
    std::function<float(const Unit&)> get;
    float expected;
};
}  // namespace

TEST_F(CombatScene, StatisticGettersCombineBaseEffectsAndClamp) {
    // Takes either a Stats or an Effect, so it can fill any setup column that a case leaves empty.
    auto none = [](auto&) {};
    // Modifiers add before multipliers apply: range is (2 + 1) * 1.5 = 4.5, cooldown (2 - 1) * 0.5
    // = 0.5 and speed (3 - 1) * 0.5 = 1. The clamps act on the finished sum, so a reduction of 0.5
    // + 3 reads 1 and 0.5 - 3 reads 0. The boss factor reads 2 with both effects present, because
    // it leaves them out. For the target count, 0 and -1 both come back unchanged.
    std::vector<GetterCase> cases = {
        {"range alone", [](Stats& s) { s.attackRange = 2; }, none, none, [](const Unit& u) { return u.GetAttackRange(); }, 2},
        {"range", [](Stats& s) { s.attackRange = 2; }, [](Effect& e) { e.stats.attackRange = 1; },
         [](Effect& e) { e.stats.attackRange = 1.5f; }, [](const Unit& u) { return u.GetAttackRange(); }, 4.5f},
        {"cooldown", [](Stats& s) { s.cooldown = 2; }, [](Effect& e) { e.stats.cooldown = -1; },
         [](Effect& e) { e.stats.cooldown = 0.5f; }, [](const Unit& u) { return u.GetCooldown(); }, 0.5f},
        {"dodge never below 0", [](Stats& s) { s.dodge = 0.2f; }, [](Effect& e) { e.stats.dodge = -5; }, none,
         [](const Unit& u) { return u.GetDodge(); }, 0},
        {"reduction at most 1", [](Stats& s) { s.dmgReduc = 0.5f; }, [](Effect& e) { e.stats.dmgReduc = 3; }, none,
         [](const Unit& u) { return u.GetDmgReduction(); }, 1},
        {"reduction at least 0", [](Stats& s) { s.dmgReduc = 0.5f; }, [](Effect& e) { e.stats.dmgReduc = -3; }, none,
         [](const Unit& u) { return u.GetDmgReduction(); }, 0},
        {"crit reduction at least 0", none, [](Effect& e) { e.stats.critReduc = -2; }, none,
         [](const Unit& u) { return u.GetCritReduction(); }, 0},
        {"creep factor reads base + 1", [](Stats& s) { s.creepCrit = 1; }, none, none,
         [](const Unit& u) { return u.GetCreepCrit(); }, 2},
        {"boss factor ignores effects", [](Stats& s) { s.bossCrit = 1; }, [](Effect& e) { e.stats.bossCrit = 5; },
         [](Effect& e) { e.stats.bossCrit = 5; }, [](const Unit& u) { return u.GetBossCrit(); }, 2},
        {"speed", [](Stats& s) { s.speed = 3; }, [](Effect& e) { e.stats.speed = -1; },
         [](Effect& e) { e.stats.speed = 0.5f; }, [](const Unit& u) { return u.GetSpeed(); }, 1},
        {"no limit stays 0", [](Stats& s) { s.aoeTargetCount = 0; }, none, none,
         [](const Unit& u) { return float(u.GetAoeTargetCount()); }, 0},
        {"-1 stays -1", [](Stats& s) { s.aoeTargetCount = -1; }, none, none,
         [](const Unit& u) { return float(u.GetAoeTargetCount()); }, -1},
        {"shield regen", [](Stats& s) { s.shRegen = 0.5f; }, none, none, [](const Unit& u) { return u.GetSHRegen(); }, 0.5f},
    };
    for (auto& c : cases) {
        // Each case gets a new unit, so no effect or base value carries over from the one before.
        FakeUnit* u = MakeUnit({0, 0, 0});
        c.base(u->statsList[0]);
        u->ApplyEffect(MakeEffect(false, 5, c.mod));
        // Both effects would otherwise share an ID, and the second would refresh the first instead
        // of standing beside it.
        u->ApplyEffect(MakeEffect(true, 5, [&](Effect& e) { e.ID = 1; c.mul(e); }));  // not a refresh of the first
        EXPECT_FLOAT_EQ(c.get(*u), c.expected) << c.name;
    }
}

TEST_F(CombatScene, PerksOfTheUnitsIdEnterEveryGetter) {
    auto* pm = engine::GameObject::Create("Perks")->AddComponent<PerkManager>();
    CombatScene::Frames(1);
    // Builds a perk that changes hit points and range of units with prefabID 7 only, either as an
    // addition or as a factor.
    auto perk = [](int id, bool mul, float hp, float range) {
        Perk p;
        p.prefabID = id;
        p.type = PerkType::ModifyTower;
        p.effType = mul ? Perk::EffType::Multiplier : Perk::EffType::Modifier;
        p.towerPIDList = {7};
        p.effect.stats.hp = hp;
        p.effect.stats.attackRange = range;
        return p;
    };
    pm->perkList = {perk(0, false, 10, 1), perk(1, true, 2, 1.5f)};
    ASSERT_TRUE(PerkManager::PurchasePerk(0, false, false));
    ASSERT_TRUE(PerkManager::PurchasePerk(1, false, false));
    struct Case { int prefabID; float hp, range; };
    // Unit 7 gets both perks: (5 + 10) * 2 = 30 hit points and (2 + 1) * 1.5 = 4.5 range. Unit 8
    // is not named by them and keeps its base values of 5 and 2.
    for (auto [id, hp, range] : std::vector<Case>{{7, (5 + 10) * 2.0f, (2 + 1) * 1.5f}, {8, 5, 2}}) {
        FakeUnit* u = MakeUnit({0, 0, 0});
        // The id is set after the unit was made, so the perks must be looked up by the id it has
        // when it is read.
        u->prefabID = id;
        EXPECT_FLOAT_EQ(u->GetFullHP(), hp) << id;
        EXPECT_FLOAT_EQ(u->GetAttackRange(), range) << id;
    }
}

// A modifier perk and a multiplier perk that name every statistic of the table: the unit's parts take them in for
// each statistic the perks change, and a unit's speed and regeneration rates come from its effects alone.
TEST_F(CombatScene, UnitPerksEnterEveryStatisticButSpeedAndTheRates) {
    auto* pm = engine::GameObject::Create("Perks")->AddComponent<PerkManager>();
    CombatScene::Frames(1);
    auto everything = [](int id, bool mul, float value) {
        Perk p;
        p.prefabID = id;
        p.type = PerkType::ModifyTower;
        p.effType = mul ? Perk::EffType::Multiplier : Perk::EffType::Modifier;
        p.towerPIDList = {7};
        // Walks the statistics table itself, so a statistic added there is covered by this test
        // without a change here.
        for (const UnitStatInfo& s : UnitStats) p.effect.stats[s.member] = value;
        return p;
    };
    pm->perkList = {everything(0, false, 10), everything(1, true, 3)};
    ASSERT_TRUE(PerkManager::PurchasePerk(0, false, false));
    ASSERT_TRUE(PerkManager::PurchasePerk(1, false, false));
    FakeUnit* named = MakeUnit({0, 0, 0});
    named->prefabID = 7;
    // Each statistic gets a base value of its own, 1 plus its index, so a getter that reads its
    // neighbour gives a different number.
    for (const UnitStatInfo& s : UnitStats) named->statsList[0][s.member] = 1.0f + float(size_t(s.member));
    // No perk names id 8, so this unit shows the modifiers and multipliers without perks, against
    // which the named unit is compared.
    FakeUnit* other = MakeUnit({1, 0, 0});
    other->prefabID = 8;
    // These four take nothing from perks. A new statistic that should also ignore them has to be
    // added here, or the comparison below expects 10 and a factor of 3.
    const std::vector<UnitStat> effectsAlone{UnitStat::HPRate, UnitStat::SHRate, UnitStat::HPPercentRate,
                                             UnitStat::Speed};
    for (const UnitStatInfo& s : UnitStats) {
        const bool perks = std::find(effectsAlone.begin(), effectsAlone.end(), s.member) == effectsAlone.end();
        // The expected difference is exactly the two perks: 10 added to the modifier and 3 times
        // the multiplier. Where the unperked parts are 0 and 1, a base value of 2 therefore reads
        // (2 + 10) * 3 = 36.
        EXPECT_FLOAT_EQ(named->GetMod(s.member), other->GetMod(s.member) + (perks ? 10.0f : 0.0f)) << s.name;
        EXPECT_FLOAT_EQ(named->GetMul(s.member), other->GetMul(s.member) * (perks ? 3.0f : 1.0f)) << s.name;
        EXPECT_FLOAT_EQ(named->GetStat(s.member),
                        (named->Base()[s.member] + named->GetMod(s.member)) * named->GetMul(s.member))
            << s.name;
    }
    // The named getters read their own statistic (every base value differs).
    struct Named { float (Unit::*get)() const; UnitStat stat; };
    // The clamped getters for damage reduction and the like are left out, since their limits would
    // part them from the raw GetStat value: a reduction here would be far above its limit of 1.
    for (auto [get, stat] : std::vector<Named>{{&Unit::GetFullHP, UnitStat::HP}, {&Unit::GetFullSH, UnitStat::SH},
                                               {&Unit::GetSHRegen, UnitStat::SHRegen},
                                               {&Unit::GetSHStagger, UnitStat::SHStagger},
                                               {&Unit::GetDamageMin, UnitStat::DamageMin},
                                               {&Unit::GetDamageMax, UnitStat::DamageMax},
                                               {&Unit::GetAttackRange, UnitStat::AttackRange},
                                               {&Unit::GetAOERange, UnitStat::AOERange},
                                               {&Unit::GetCooldown, UnitStat::Cooldown}, {&Unit::GetHit, UnitStat::Hit},
                                               {&Unit::GetCritChance, UnitStat::CritChance},
                                               {&Unit::GetCritMultiplier, UnitStat::CritMultiplier},
                                               {&Unit::GetEffectOnHitChance, UnitStat::EffectOnHitChance},
                                               {&Unit::GetCreepCrit, UnitStat::CreepCrit},
                                               {&Unit::GetBossCrit, UnitStat::BossCrit},
                                               {&Unit::GetFlyingCreepCrit, UnitStat::FlyingCreepCrit},
                                               {&Unit::GetSpeed, UnitStat::Speed}})
        EXPECT_FLOAT_EQ((named->*get)(), named->GetStat(stat)) << UnitStats[size_t(stat)].name;
}

// A unit keeps the perk totals of its id between its reads: after each change that may move them, what it reads
// is what the perks answer afresh.
TEST_F(CombatScene, KeptPerkPartsFollowEveryChangeOfThePerks) {
    auto* pm = engine::GameObject::Create("Perks")->AddComponent<PerkManager>();
    CombatScene::Frames(1);
    // Hit points and range get the same value, so one number per perk is enough to follow both
    // statistics.
    auto perk = [](int id, bool mul, float value) {
        Perk p;
        p.prefabID = id;
        p.type = PerkType::ModifyTower;
        p.effType = mul ? Perk::EffType::Multiplier : Perk::EffType::Modifier;
        p.towerPIDList = {7};
        p.effect.stats.hp = p.effect.stats.attackRange = value;
        return p;
    };
    pm->perkList = {perk(0, false, 10), perk(1, true, 2), perk(2, false, 3)};
    FakeUnit* u = MakeUnit({0, 0, 0});
    u->prefabID = 7;
    // Compares the unit's parts with an answer taken straight from PerkQuery, combined with the
    // unit's own effect totals. The comparison is exact, because both sides should come from the
    // same numbers.
    auto expectFresh = [&](const char* what) {
        for (UnitStat stat : {UnitStat::HP, UnitStat::AttackRange}) {
            // The unit reads first: a plain read may make the perk state it would find.
            const float mod = u->GetMod(stat), mul = u->GetMul(stat);
            const PerkQuery::StatParts fresh = PerkQuery::Parts(stat, u->prefabID);
            EXPECT_EQ(mod, u->activeEffectMod.stats[stat] + fresh.mod) << what;
            EXPECT_EQ(mul, u->activeEffectMul.stats[stat] * fresh.mul) << what;
        }
    };
    struct Change { const char* what; std::function<void()> make; };
    // The changes run in order on one unit and build on each other. After the first purchase the
    // perks add 10, after the second they also double, under id 8 they give nothing, and back
    // under id 7 they give 10 and 2 again. The third perk raises the addition to 10 + 3 = 13.
    const std::vector<Change> changes = {
        {"no perk yet", [] {}},
        {"a perk bought", [] { ASSERT_TRUE(PerkManager::PurchasePerk(0, false, false)); }},
        {"another perk bought", [] { ASSERT_TRUE(PerkManager::PurchasePerk(1, false, false)); }},
        {"the unit's id changed", [&] { u->prefabID = 8; }},
        {"the unit's id back", [&] { u->prefabID = 7; }},
        {"a perk state of a nested game",
         [&] {
             // The nested game lives only inside this lambda. Totals kept from the outer game must
             // not be used while it is current, and once it is destroyed the check after the
             // change makes sure that the unit is back on the outer game's perks.
             Tarvel::GameRoot fresh;
             expectFresh("inside a nested game");
             // Gives the nested game a perk that the outer one has not bought yet, so a mix-up of
             // the two shows in the totals.
             PerkManager::AddUnitPerkID(2);
             expectFresh("a perk of the nested game");
         }},
        {"a third perk bought", [] { ASSERT_TRUE(PerkManager::PurchasePerk(2, false, false)); }},
        {"a fresh battle scope", [] { Tarvel::GameRoot::Current().BeginBattle(); }},
    };
    for (const Change& c : changes) {
        c.make();
        // The first call meets whatever the unit kept from before the change, so a missed update
        // shows here.
        expectFresh(c.what);
        expectFresh(c.what);  // read again from what it kept
    }
}

TEST_F(CombatScene, HealingAndShieldDamage) {
    FakeUnit* u = MakeUnit({0, 0, 0}, 4);  // full hit points 5
    // 4 + 3 would be 7, but healing stops at the full 5.
    u->ApplyHeal({nullptr, u, 3});
    EXPECT_EQ(u->hp, 5);
    // A negative amount is ignored, so healing cannot be used to take hit points away.
    u->ApplyHeal({nullptr, u, -3});
    EXPECT_EQ(u->hp, 5);
    struct Case { float sh, dmg, rest, shAfter; };
    // The shield takes what it can and the rest is returned for the hit points: 3 against 4 leaves
    // 1 and an empty shield, 10 against 4 leaves nothing and 6 shield. Equal values use the shield
    // up with no rest.
    for (auto [sh, dmg, rest, shAfter] : std::vector<Case>{{0, 4, 4, 0}, {10, 4, 0, 6}, {3, 4, 1, 0}, {4, 4, 0, 0}}) {
        u->sh = sh;
        EXPECT_EQ(u->ApplyShieldDamage(dmg), rest) << sh << " vs " << dmg;
        EXPECT_EQ(u->sh, shAfter);
    }
    // With full hit points of 0 the ratio reads 0 instead of dividing by zero.
    u->statsList[0].hp = 0;
    EXPECT_EQ(u->GetHPRatio(), 0);
}

TEST_F(CombatScene, TheRegenerationTickRunsOncePerSecondAndTheShieldTakesDamageOverTimeFirst) {
    struct Case { float sh, hpRate, shAfter, hpAfter; };
    // A rate of -3 against 5 shield leaves 2 and spares the hit points, while against 2 shield the
    // missing 1 comes off them, giving 99. A positive rate goes to the hit points and leaves the
    // shield at 0. The last case takes 200 from 100 and kills the unit.
    for (auto [sh, hpRate, shAfter, hpAfter] :
         std::vector<Case>{{5, -3, 2, 100}, {2, -3, 0, 99}, {0, 4, 0, 104}, {0, -200, 0, -100}}) {
        FakeUnit* u = MakeUnit({0, 0, 0}, 100);
        u->statsList[0].sh = 100;  // no regeneration before the stagger runs out
        // The stagger of 10 outlasts the roughly one second that is played, so a change of the
        // shield comes from the effect alone.
        u->shStagger = 10;
        u->sh = sh;
        u->ApplyEffect(MakeEffect(false, 100, [&](Effect& e) { e.stats.hpRate = hpRate; }));
        // 45 frames of 0.02 s make 0.9 s and the 7 after them reach 1.04 s, so exactly one full
        // second is crossed and a tick per frame or a second tick would show.
        CombatScene::Frames(45);  // most of a second: no tick yet
        EXPECT_EQ(u->sh, sh);
        CombatScene::Frames(7);   // the second's tick, once
        EXPECT_FLOAT_EQ(u->sh, shAfter) << sh << " " << hpRate;
        EXPECT_FLOAT_EQ(u->hp, hpAfter);
        // The count also has to be 1 and not more, so a unit that falls below zero is destroyed
        // once.
        EXPECT_EQ(u->destroyedCount, hpAfter <= 0 ? 1 : 0);
        // Removed at once, so that no unit of an earlier case is still ticking in the next one.
        engine::Object::DestroyImmediate(u->gameObject());
    }
}

// A unit's target point reads, to the bit, as the world position its object keeps: under the unit's root (moved,
// turned and scaled, before and after that position was kept), deeper down, as a root of its own, and with none.
TEST_F(CombatScene, TheTargetPointIsItsObjectsWorldPositionToTheBit) {
    using engine::Quaternion;
    using engine::Vector3;
    struct Case {
        const char* name;
        int depth;  // levels between the unit's root and its target point; -1: a root of its own, -2: none
        bool keptFirst;  // the point's world position read (and so kept) before the unit's own read
    };
    for (auto [name, depth, keptFirst] : std::vector<Case>{{"under the root", 0, false},
                                                           {"under the root, kept", 0, true},
                                                           {"two levels down", 1, false},
                                                           {"two levels down, kept", 1, true},
                                                           {"a root of its own", -1, false},
                                                           {"none", -2, false}}) {
        FakeUnit* u = MakeUnit({1.5f, 0.25f, -3});
        engine::Transform* root = u->transform();
        engine::Transform* point = nullptr;
        // At depth -2 no point is made and the unit's targetPoint is left as it was, so the root's
        // own position is expected.
        if (depth > -2) {
            point = engine::GameObject::Create("TargetPoint")->transform();
            engine::Transform* parent = depth < 0 ? nullptr : root;
            for (int i = 0; i < depth; ++i) {
                engine::Transform* mid = engine::GameObject::Create("Mid")->transform();
                // Passing false keeps the local values as they are when the parent changes, so the
                // numbers set below are relative to the new parent.
                mid->SetParent(parent, false);
                mid->SetLocalPosition({0.3f, 0.1f, 0.7f});
                // A turn about all three axes on the level between makes rounding depend on the
                // order in which the transforms are combined, which a plain offset would hide.
                mid->SetLocalRotation(Quaternion::Euler(10, 20, 30));
                parent = mid;
            }
            if (parent) point->SetParent(parent, false);
            point->SetLocalPosition({0.1f, 0.53f, -0.2f});
            u->targetPoint = point;
        }
        auto expectWorld = [&](const char* when) {
            const Vector3 read = u->GetTargetPoint();  // first: with the point's world position not kept unless told
            const Vector3 expected = point ? point->position() : root->position();
            // Compares bits and not a tolerance, so a shortcut that computes the position by
            // another order of operations fails even if it is off only in the last digit.
            EXPECT_TRUE(engine::SameBits(read, expected)) << name << ", " << when << ": " << read.x << " " << read.y
                                                          << " " << read.z << " vs " << expected.x << " "
                                                          << expected.y << " " << expected.z;
        };
        // Each round moves the root on, turns it to 33.3, 66.6 and then 99.9 degrees and scales it
        // by one, two and three times an uneven factor. From the second round on, a position kept
        // in the round before is out of date and must not be returned.
        for (int step = 0; step < 3; ++step) {
            root->SetPositionAndRotation(root->position() + Vector3(0.37f, 0, -0.11f),
                                         Quaternion::Euler(0, 33.3f * float(step + 1), 0));
            root->SetLocalScale(Vector3(1.1f, 0.9f, 1.3f) * float(step + 1));
            // Read for its side effect: the transform now keeps its world position, so the unit's
            // read meets a kept value instead of working it out first.
            if (keptFirst && point) (void)point->position();
            expectWorld("after a move");
            // By now the first check has itself read the point's position, so this one covers the
            // kept value in the cases that did not start with it.
            expectWorld("read again");
        }
    }
}

}  // namespace Dravik
