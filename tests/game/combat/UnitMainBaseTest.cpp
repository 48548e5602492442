/*
 * Checks how the gate turns player progress into tap values and how one tap turns those values
 * into damage, a critical hit and a stun. The fixture creates a gate and loads its attributes
 * before each test. A test that then changes the player's evolve levels must load them again
 * before reading the gate. The damage tests write the chances straight into the gate and call
 * ModifyTapDamage on a fresh AttackInfo, which receives the results.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/UnitMainBase.h"
#include "game/data/GameConfigTable.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class GateScene : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        gate = engine::GameObject::Create("Gate")->AddComponent<UnitMainBase>();
        gate->LoadQuorAttribute();
    }
    // The player's data as the splash loads it, with one unlocked tower per family at `evolve(family)`.
    template <class F>
    void PlayerEvolves(F evolve) {
        // The managers are built before the user data is initialised, and the tower groups are
        // read only after both.
        Tarvel::GameManagers::Build();
        Tarvel::UserData::Instance()->Init();
        Tarvel::TowerDataManager* towers = Tarvel::UserData::Instance()->towerDataManager.get();
        // An ASSERT inside a helper returns from the helper alone, so the calling test goes on
        // after a failure here.
        ASSERT_NE(towers, nullptr);
        for (Tarvel::TowerGroupId g : {Tarvel::TowerGroupId::Mg, Tarvel::TowerGroupId::Acid, Tarvel::TowerGroupId::Ice,
                                      Tarvel::TowerGroupId::Cannon, Tarvel::TowerGroupId::Thunder}) {
            Tarvel::TowerGroupData* group = towers->GetTowerGroupDataById(g);
            ASSERT_NE(group, nullptr);
            for (size_t i = 0; i < group->towers.size(); ++i) {
                // Only the first tower of each family is unlocked and evolved, so a family's level
                // comes from that single tower.
                group->towers[i]._unlocked = i == 0;
                group->towers[i]._levelEvolve = i == 0 ? evolve(g) : 0;
            }
        }
    }
    UnitMainBase* gate = nullptr;
};

TEST_F(GateScene, TheGatesTapValuesGrowWithTheEvolveLevelsOfEachFamily) {
    using Cfg = Tarvel::GameConfigTable;
    using G = Tarvel::TowerGroupId;
    // Each family gets a different level, so a value that grows with the wrong family comes out
    // wrong. The factors 4, 1, 2, 3 and 5 below show which one feeds which value: Cannon the
    // critical chance, Mg the critical damage, Acid the stun chance, Ice the stun duration and
    // Thunder the total percent.
    PlayerEvolves([](G g) { return int(g) + 1; });  // Mg 1, Acid 2, Ice 3, Cannon 4, Thunder 5
    gate->LoadQuorAttribute();
    EXPECT_EQ(gate->statsList[0].hp, float(Cfg::PlayerLife()));
    EXPECT_EQ(gate->statsList[0].damageMin, Cfg::TapBaseDamageMin());
    EXPECT_EQ(gate->statsList[0].damageMax, Cfg::TapBaseDamageMax());
    EXPECT_FLOAT_EQ(gate->tapDamageCritChance, Cfg::TapDamageCritChanceGrowth() * 4 + Cfg::TapDamageBaseCritChance());
    EXPECT_FLOAT_EQ(gate->tapDamageCritDamage, Cfg::TapDamageCritDamageGrowth() * 1 + Cfg::TapDamageBaseCritDamage());
    EXPECT_FLOAT_EQ(gate->tapDamageStunChance, Cfg::TapDamageStunChanceGrowth() * 2 + Cfg::TapDamageBaseStunChance());
    EXPECT_FLOAT_EQ(gate->tapDamageStunDuration,
                    Cfg::TapDamageStunDurationGrowth() * 3 + Cfg::TapDamageBaseStunDuration());
    EXPECT_FLOAT_EQ(gate->tapDamageTotalPercent, Cfg::TapDamageGrowth() * 5 + Cfg::TapDamagePercent());
    ASSERT_TRUE(gate->hasStunEffect);
    EXPECT_EQ(gate->effStunTapAttack.prefabID, 120);
    EXPECT_FLOAT_EQ(gate->effStunTapAttack.duration, gate->tapDamageStunDuration);
}

TEST_F(GateScene, ATapsDamageLiesBetweenTheGatesAndTheTowersShareWithTheOneOnTheLowerBoundOnly) {
    // Chances below zero keep both rolls from succeeding, so the damage seen is the plain roll.
    gate->tapDamageCritChance = -1;
    gate->tapDamageStunChance = -1;
    UnitTower* a = Tower("Acid_1", {5, 0, 0});
    UnitTower* b = Tower("Acid_1", {6, 0, 0});
    ASSERT_TRUE(a && b);
    struct Case { std::vector<Unit*> towers; };
    for (const Case& c : std::vector<Case>{{{}}, {{a}}, {{a, b}}}) {
        float sMin = 0, sMax = 0;
        for (Unit* t : c.towers) sMin += t->GetDamageMin(), sMax += t->GetDamageMax();
        float p = gate->tapDamageTotalPercent * 0.01f;
        // With no towers both sums are 0, which leaves 1 plus the gate's minimum up to the gate's
        // maximum.
        float lo = sMin * p + 1 + gate->GetDamageMin(), hi = sMax * p + gate->GetDamageMax();
        float seenLo = 1e9f, seenHi = -1e9f;
        // The roll is random, so the lowest and highest of 400 taps are held against the bounds.
        for (int i = 0; i < 400; ++i) {
            AttackInfo info;
            gate->ModifyTapDamage(info, c.towers);
            seenLo = std::min(seenLo, info.damage);
            seenHi = std::max(seenHi, info.damage);
            EXPECT_FALSE(info.critical);
            EXPECT_FALSE(info.tapStun);
        }
        // The extra 1 can lift the lower bound above the upper one when minimum and maximum damage
        // are equal, so the two are put in order first.
        EXPECT_GE(seenLo, std::min(lo, hi)) << c.towers.size();
        EXPECT_LE(seenHi, std::max(lo, hi)) << c.towers.size();
    }
}

TEST_F(GateScene, CriticalAndStunAreRolledApartOnCreepsAndTowersAlike) {
    UnitCreep* creep = Creep("LinhCoBan", {2, 0, 0});
    UnitTower* tower = Tower("Acid_1", {5, 0, 0});
    ASSERT_TRUE(creep && tower);
    gate->tapDamageCritDamage = 3;
    struct Case { float crit, stun; bool critical, stunned; };
    // Chances of 0 and 1 make each roll certain, and the four pairs show that neither outcome
    // depends on the other.
    for (auto [crit, stun, critical, stunned] :
         std::vector<Case>{{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}}) {
        gate->tapDamageCritChance = crit;
        gate->tapDamageStunChance = stun;
        for (Unit* target : std::vector<Unit*>{creep, tower}) {
            AttackInfo info;
            info.tgtUnit = target;
            // The same seed is set before the tap and before the test's own draw. The two agree
            // only while the damage roll is the first random number ModifyTapDamage takes.
            engine::Random::InitState(3);
            gate->ModifyTapDamage(info, {});
            engine::Random::InitState(3);
            // The tap gets no towers, so this range is the gate's own, with the 1 on its lower
            // bound.
            float plain = engine::Random::Range(1 + gate->GetDamageMin(), gate->GetDamageMax());
            EXPECT_EQ(info.critical, critical) << crit << " " << stun;
            EXPECT_FLOAT_EQ(info.damage, critical ? plain * 3 : plain);
            EXPECT_EQ(info.tapStun, stunned);
            EXPECT_EQ(info.effectList.size(), stunned ? 1u : 0u);
            if (stunned) {
                EXPECT_EQ(info.effectList[0]->prefabID, 120);
            }
        }
    }
}

}  // namespace Dravik
