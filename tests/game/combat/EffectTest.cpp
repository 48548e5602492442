/*
 * Follows timed effects from the moment they are applied to a unit until they run out, are cleared
 * or strike, and checks the storage that holds them. Applying an effect either refreshes a similar
 * one or adds an entry to the unit's list; the list is folded into one multiplier aggregate and
 * one modifier aggregate, from which speed, stun and damage over time are read. Time moves in
 * frames of 0.02 s, so the durations are chosen against that step. The last tests leave units
 * aside and stress the effect copies and the lists of handles by themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/combat/AttackInfo.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
// An effect from a source: kind, source id, stackable.
EffectPtr From(Effect::SrcType src, int srcID, bool stackable, float duration, float speed = -1) {
    // The effect's own ids are the same in every call, so two of these differ in identity by their
    // source alone. It is a modifier, so its speed is added: -1 takes one off.
    return MakeEffect(false, duration, [&](Effect& e) {
        e.prefabID = 40;
        e.ID = 40;
        e.srcType = src;
        e.srcPrefabID = srcID;
        e.stackable = stackable;
        e.stats.speed = speed;
    });
}
}  // namespace

TEST_F(CombatScene, ASimilarEffectRefreshesAStackableOneAddsUp) {
    using S = Effect::SrcType;
    struct Case { const char* name; S src2; int id2; bool stackable; int times; size_t active; float speedMod; };
    // Similar means the same effect from the same kind of source with the same source id: changing
    // either one gives a second entry and -2. Stackable effects skip that match, so three equal
    // ones give three entries and -3.
    for (auto c : std::vector<Case>{{"same tower", S::Tower, 3, false, 2, 1, -1},
                                    {"a tower and a creep", S::Creep, 3, false, 2, 2, -2},
                                    {"another kind of tower", S::Tower, 4, false, 2, 2, -2},
                                    {"stackable three times", S::Tower, 3, true, 3, 3, -3}}) {
        FakeUnit* u = MakeUnit({0, 0, 0});
        u->ApplyEffect(From(S::Tower, 3, c.stackable, 2));
        CombatScene::Frames(10);  // 0.2 s pass
        // Starts at 1 because the first effect is already on the unit. The later ones last 5 s
        // against its 2 s, which tells a refresh from an untouched entry.
        for (int i = 1; i < c.times; ++i) u->ApplyEffect(From(c.src2, c.id2, c.stackable, 5));
        EXPECT_EQ(u->allEffectList.size(), c.active) << c.name;
        EXPECT_FLOAT_EQ(u->activeEffectMod.stats.speed, c.speedMod) << c.name;
        if (c.active == 1) {
            EXPECT_FLOAT_EQ(u->allEffectList[0]->durationRemain, 5) << c.name;
        }  // refreshed only
        if (c.active == 1) {
            // The first entry stays and takes over the newcomer's time left, 5, while its own full
            // duration remains 2.
            EXPECT_FLOAT_EQ(u->allEffectList[0]->duration, 2) << c.name;
        }
    }
}

TEST_F(CombatScene, AggregatesMultiplyAndAddAndDamageOverTimeFollowsTheArmour) {
    FakeUnit* u = MakeUnit({0, 0, 0});
    // Two of each kind: multipliers give 0.7 * 0.7 = 0.49 and modifiers -1 + -1 = -2. Without the
    // stackable flag the second of a kind could count as a refresh.
    for (int i = 0; i < 2; ++i) {
        u->ApplyEffect(MakeEffect(true, 5, [&](Effect& e) { e.stats.speed = 0.7f; e.stackable = true; }));
        u->ApplyEffect(MakeEffect(false, 5, [&](Effect& e) { e.stats.speed = -1; e.stackable = true; }));
    }
    EXPECT_FLOAT_EQ(u->activeEffectMul.stats.speed, 0.49f);
    EXPECT_FLOAT_EQ(u->activeEffectMod.stats.speed, -2);

    DamageTable::S().init = true;
    DamageTable::S().damageTypeList.resize(2);
    DamageTable::S().armorTypeList.resize(1);
    // One armour type, indexed by damage type: type 0 passes whole, type 1 is halved. The effect
    // below is of type 1, so -10 a second becomes -5.
    DamageTable::S().armorTypeList[0].modifiers = {1, 0.5f};
    FakeUnit* creep = MakeUnit({0, 0, 0}, 100);
    creep->statsList[0].sh = 0;
    creep->ApplyEffect(MakeEffect(false, 10, [](Effect& e) { e.stats.hpRate = -10; e.stats.damageType = 1; }));
    EXPECT_FLOAT_EQ(creep->GetEffHPRate(), -5);
    // 52 frames are 1.04 s, just past one second. Exactly one second's worth, 5, is gone by then,
    // not the 5.2 that a loss in every frame would give.
    CombatScene::Frames(52);
    EXPECT_FLOAT_EQ(creep->hp, 95);
}

// The slow a unit keeps beside its vitals answers as its aggregates do, through every way they change.
TEST_F(CombatScene, TheKeptSlowFollowsTheAggregatesWhenEffectsComeRunOutAndClear) {
    auto slowedByAggregates = [](const Unit& u) {
        // The multiplier has a small margin below 1 and the modifier has none: 0.999 itself is not
        // slow, while -0.01 is.
        return u.activeEffectMul.stats.speed < 0.999f || u.activeEffectMod.stats.speed < 0;
    };
    struct Case { const char* name; bool multiplier; float speed; bool stun; bool slowed; };
    for (auto c : std::vector<Case>{{"multiplier at the edge", true, 0.999f, false, false},
                                    {"multiplier under it", true, 0.998f, false, true},
                                    {"small negative modifier", false, -0.01f, false, true},
                                    {"faster", false, 0.5f, false, false},
                                    {"a stun alone", false, 0, true, false}}) {
        FakeUnit* u = MakeUnit({0, 0, 0});
        EXPECT_FALSE(u->IsSlowed()) << c.name;
        u->ApplyEffect(MakeEffect(c.multiplier, 0.1f, [&](Effect& e) { e.stats.speed = c.speed; e.stun = c.stun; }));
        EXPECT_EQ(u->IsSlowed(), c.slowed) << c.name;
        EXPECT_EQ(u->IsSlowed(), slowedByAggregates(*u)) << c.name;
        EXPECT_EQ(u->IsStunned(), c.stun) << c.name;
        // The effect lasts 0.1 s, which is five frames; the sixth puts the check clear of rounding
        // at the edge.
        CombatScene::Frames(6);  // run out
        EXPECT_FALSE(u->IsSlowed()) << c.name << " after running out";
        // With 5 s to run, this one can end only through the clearing, which so gets tested apart
        // from running out.
        u->ApplyEffect(MakeEffect(c.multiplier, 5, [&](Effect& e) { e.stats.speed = c.speed; }));
        u->ClearAllEffect();
        EXPECT_FALSE(u->IsSlowed()) << c.name << " after clearing";
    }
    // An instant kill stops the fold where it strikes (a shield may leave the unit standing); a boss it spares
    // folds on.
    struct KillCase { float sh; bool boss; };
    for (auto [sh, boss] : std::vector<KillCase>{{0, false}, {5, false}, {0, true}}) {
        FakeUnit* u = MakeUnit({0, 0, 0}, 10);
        u->boss = boss;
        u->sh = sh;
        u->ApplyEffect(MakeEffect(true, 5, [](Effect& e) { e.stats.speed = 0.5f; e.stackable = true; }));
        u->ApplyEffect(MakeEffect(false, 5, [](Effect& e) { e.instantKill = true; e.stackable = true; }));
        // Compared with the aggregates instead of a fixed answer, since what they hold depends on
        // where the fold stopped.
        EXPECT_EQ(u->IsSlowed(), slowedByAggregates(*u)) << "shield " << sh << " boss " << boss;
    }
}

TEST_F(CombatScene, ImmunityIgnoresAnEffectAndShortEffectsExpireAtTheNextStep) {
    FakeUnit* u = MakeUnit({0, 0, 0});
    // 40 is the id that From gives its effects, so the unit refuses the one below.
    u->effectImmunityList = {40};
    u->ApplyEffect(From(Effect::SrcType::Tower, 3, false, 5));
    EXPECT_TRUE(u->allEffectList.empty());
    u->effectImmunityList.clear();
    // Shorter than one 0.02 s step, yet it stuns as soon as it is applied, before any frame runs;
    // the next frame removes it and the stun.
    u->ApplyEffect(MakeEffect(false, 0.01f, [](Effect& e) { e.stun = true; }));
    EXPECT_TRUE(u->IsStunned());
    CombatScene::Frames(1);
    EXPECT_TRUE(u->allEffectList.empty());
    EXPECT_FALSE(u->IsStunned());
}

TEST_F(CombatScene, AnInstantKillStrikesHitPointsPlusOneShieldFirstAndSparesBosses) {
    struct Case { float sh; bool boss; float hpAfter; int deaths; };
    // The strike is 10 + 1 = 11. Without a shield, hit points end at -1 and the unit dies once; a
    // shield of 5 takes its part and 6 gets through, leaving 4; a boss keeps its 10.
    for (auto [sh, boss, hpAfter, deaths] : std::vector<Case>{{0, false, -1, 1}, {5, false, 4, 0}, {0, true, 10, 0}}) {
        FakeUnit* u = MakeUnit({0, 0, 0}, 10);
        u->boss = boss;
        u->sh = sh;
        u->ApplyEffect(MakeEffect(false, 5, [](Effect& e) { e.instantKill = true; }));
        EXPECT_FLOAT_EQ(u->hp, hpAfter) << sh << boss;
        EXPECT_EQ(u->destroyedCount, deaths);
        // The flag is set in the aggregate in all three cases, also for the boss that was spared.
        EXPECT_TRUE(u->activeEffectMod.instantKill);
    }
}

TEST_F(CombatScene, EveryCarrierGetsItsOwnCopyOfAnOnHitEffect) {
    Effect* entry = EffectDB::GetPrefab(209);  // the ice tower's chill
    ASSERT_NE(entry, nullptr);
    const float entryDuration = entry->duration;
    FakeUnit* src = MakeUnit({0, 0, 0}, 100, false);
    src->statsList[0].effectOnHitIDList = {209};
    FakeUnit* a = MakeUnit({1, 0, 0});
    FakeUnit* b = MakeUnit({2, 0, 0});
    for (FakeUnit* t : {a, b}) {
        std::vector<EffectPtr> carried;
        src->GetEffectOnHit(carried);
        ASSERT_EQ(carried.size(), 1u);
        EXPECT_NE(carried[0].get(), entry);
        EXPECT_EQ(carried[0]->srcPrefabID, src->prefabID);
        // The target takes ownership of the handle, so a fresh list is asked for in each round.
        t->ApplyEffect(std::move(carried[0]));
    }
    ASSERT_EQ(a->allEffectList.size(), 1u);
    ASSERT_EQ(b->allEffectList.size(), 1u);
    EXPECT_NE(a->allEffectList[0].get(), b->allEffectList[0].get());
    // Ends one copy and writes a speed into it. If the copies or the database entry shared data,
    // the other unit would lose its effect or show the 9.
    a->allEffectList[0]->durationRemain = 0;
    a->allEffectList[0]->stats.speed = 9;
    CombatScene::Frames(1);
    EXPECT_TRUE(a->allEffectList.empty());
    EXPECT_EQ(b->allEffectList.size(), 1u);
    EXPECT_NE(b->allEffectList[0]->stats.speed, 9);
    EXPECT_EQ(entry->duration, entryDuration);
}

// Copies are made in blocks of slots and a freed slot is handed out again: whatever the order of making and
// letting go, copies alive at once never share storage and keep what was written into them.
TEST_F(CombatScene, LiveCopiesNeverShareStorage) {
    struct Case { const char* name; int made; int freeEvery; int madeAgain; };
    // With 10 made and every 2nd let go, the 5 new ones could all fit into freed slots; with 300
    // and every 3rd, 100 are freed and 250 asked for, so reuse and new slots mix.
    for (auto c : std::vector<Case>{{"within one block", 10, 2, 5},
                                    {"over several blocks", 300, 3, 250},
                                    {"all let go, then more", 150, 1, 200}}) {
        std::vector<EffectPtr> live;
        std::vector<int> ids;
        auto make = [&](int id) {
            Effect src;
            src.ID = id;
            src.name = "copy " + std::to_string(id);
            src.stats.speed = float(id);
            live.push_back(Effect::New(src));
            ids.push_back(id);
        };
        for (int i = 0; i < c.made; ++i) make(i);
        for (size_t i = 0; i < live.size(); ++i)
            if (int(i) % c.freeEvery == 0) live[i].reset();
        // Ids go on from the first batch and never repeat, so a slot written over by a later copy
        // shows a foreign id, name or speed.
        for (int i = 0; i < c.madeAgain; ++i) make(c.made + i);
        std::set<const Effect*> seen;
        for (size_t i = 0; i < live.size(); ++i) {
            const Effect* e = live[i].get();
            // Released handles stay in the vector as null, which keeps live and ids in step by
            // index.
            if (!e) continue;
            EXPECT_TRUE(seen.insert(e).second) << c.name << ": copy " << ids[i] << " shares its storage";
            EXPECT_EQ(e->ID, ids[i]) << c.name;
            EXPECT_EQ(e->name, "copy " + std::to_string(ids[i])) << c.name;
            EXPECT_FLOAT_EQ(e->stats.speed, float(ids[i])) << c.name;
        }
    }
}

// Short effect lists keep their handles in rooms taken from blocks, longer ones on the heap: lists that grow past a
// room and shrink again, many at once (more than one block of rooms), each keep exactly their own handles.
TEST_F(CombatScene, EffectListsKeepTheirOwnHandlesAsTheyGrowAndShrink) {
    struct Case { const char* name; int lists; int grownTo; int keptAfter; };
    for (auto c : std::vector<Case>{{"within a room", 10, 3, 1},
                                    {"just past a room", 200, 5, 4},
                                    {"far past a room and back", 150, 20, 2}}) {
        std::vector<EffectList> lists(size_t(c.lists));
        // No list grows past 20 handles, so ids of different lists cannot meet: list 2, entry 3 is
        // 2003.
        auto idOf = [](int list, int i) { return list * 1000 + i; };
        // Handles go round all the lists in turn, so the lists outgrow their rooms side by side,
        // not one after another.
        for (int i = 0; i < c.grownTo; ++i)
            for (int l = 0; l < c.lists; ++l) {
                Effect src;
                src.ID = idOf(l, i);
                lists[size_t(l)].push_back(Effect::New(src));
            }
        for (auto& list : lists) {
            // Cutting the list destroys the handles at its end; the shrink then gives the kept
            // ones a chance to move into smaller storage, where they must arrive whole and in
            // order.
            list.resize(size_t(c.keptAfter));
            list.shrink_to_fit();
        }
        std::set<const Effect*> seen;
        for (int l = 0; l < c.lists; ++l) {
            ASSERT_EQ(lists[size_t(l)].size(), size_t(c.keptAfter)) << c.name;
            for (int i = 0; i < c.keptAfter; ++i) {
                const Effect* e = lists[size_t(l)][size_t(i)].get();
                EXPECT_TRUE(seen.insert(e).second) << c.name;
                EXPECT_EQ(e->ID, idOf(l, i)) << c.name;
            }
        }
    }
}

}  // namespace Dravik
