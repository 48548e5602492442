#include <gtest/gtest.h>

#include <vector>

#include "game/combat/AttackInfo.h"
#include "game/combat/GdAgent.h"
#include "game/combat/ShootObject.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

// A machine gun kills a walker: every shot is rolled at its release, flies, lands its damage, and the last one
// is announced as the kill.
TEST_F(CombatScene, AMachineGunKillsAWalkerAndTheHubAnnouncesIt) {
    UnitTower* tower = Tower("Mg_1", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    UnitCreep* creep = Creep("LinhCoBan", {2.5f, 0, 0});
    ASSERT_NE(creep, nullptr);
    const float fullHP = creep->GetFullHP();
    ASSERT_GT(fullHP, 0);
    EXPECT_EQ(creep->hp, fullHP);

    struct Release { float time; float damage; bool hit; };
    std::vector<Release> releases;
    std::vector<float> starts;
    tower->OnUnitDoShoot.Subscribe([&] { starts.push_back(float(engine::Time::time())); });
    tower->OnShootAttackInfo = [&](AttackInfo& a) {
        EXPECT_EQ(a.srcUnit.get(), tower);
        EXPECT_EQ(a.tgtUnit.get(), creep);
        releases.push_back({float(engine::Time::time()), a.damage, a.hit});
    };
    DamageRecorder recorder;
    recorder.Start();
    std::vector<AttackInfo*> kills;
    Dravik::onUnitKilledE.Subscribe([&](AttackInfo* a) {
        EXPECT_EQ(a->tgtUnit.get(), creep);
        EXPECT_TRUE(creep->hp <= 0);
        kills.push_back(a);
    });
    bool sawShotInFlight = false;
    for (int i = 0; i < 50 * 20 && kills.empty(); ++i) {
        CombatScene::Frames(1);
        for (ShootObject* s : engine::GameObject::FindObjectsOfType<ShootObject>())
            if (s->shot && !s->hit && s->transform()->position().x > 0.1f && s->transform()->position().x < 2.4f)
                sawShotInFlight = true;
    }
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_TRUE(sawShotInFlight);
    EXPECT_TRUE(creep->IsDestroyed());
    ASSERT_FALSE(releases.empty());
    ASSERT_GE(starts.size(), releases.size());
    const float cooldown = tower->GetCooldown();
    for (size_t i = 0; i < releases.size(); ++i)
        EXPECT_NEAR(releases[i].time - starts[i], cooldown * tower->animationAttackDelay, 0.021f) << "shot " << i;
    // Every landed hit reached the recorder; together they took the creep's hit points, the last one killed.
    float landed = 0;
    for (const auto& row : recorder.Rows()) {
        EXPECT_EQ(row.srcPrefabID, tower->prefabID);
        EXPECT_EQ(row.tgtPrefabID, creep->prefabID);
        landed += row.damage;
    }
    ASSERT_FALSE(recorder.Rows().empty());
    EXPECT_TRUE(recorder.Rows().back().killed);
    EXPECT_GE(landed, fullHP);
    int hits = 0;
    for (const Release& r : releases) hits += r.hit ? 1 : 0;
    EXPECT_EQ(size_t(hits), recorder.Rows().size());
    // The creep is out of the battle: untargetable, and the tower lets it go.
    EXPECT_TRUE(SpawnManager::GetActiveUnitList().empty());
    CombatScene::Frames(2);
    EXPECT_EQ(tower->attackTarget.get(), nullptr);
}

}  // namespace Dravik
