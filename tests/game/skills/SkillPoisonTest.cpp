// The acid tower's skills on a scripted field of the shipped content, and the ground puddle they leave: how each
// skill is unlocked, when it acts and what it does to a creep; how a puddle checks creeps in and out and ends.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/combat/PuddleObject.h"
#include "game/combat/SkillPoison.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "tests/game/skills/SkillFixture.h"

namespace Dravik {
namespace {

class SkillPoison : public SkillFixture {};

// Each acid tower carries the skill its first evolve level unlocks, made as the class its row names.
TEST_F(SkillPoison, EachAcidTowerUnlocksItsOwnSkillAtItsFirstEvolveLevel) {
    ExpectUnlockedAtFirstEvolve<SkillPoison1>("Acid_1", 11);
    ExpectUnlockedAtFirstEvolve<SkillPoison2>("Acid_2", 12);
    ExpectUnlockedAtFirstEvolve<SkillPoison3>("Acid_3", 13);
    ExpectUnlockedAtFirstEvolve<SkillPoison4>("Acid_4", 14);
}

// The splash chance and the machine bonus act on the attack a shot carries, once the skill has started.
TEST_F(SkillPoison, SplashChanceAndMachineBonusChangeTheShotsAttack) {
    UnitTower* tower = StillTower("Acid_1", {0, 0, 0});
    UnitCreep* creep = Creep("LinhCoBan", {1, 0, 0});
    struct Case { const char* what; int id; std::string value1; bool start; bool machine; bool boss;
                  float aoe; float damageFactor; };
    const std::vector<Case> cases{
        {"splash every shot at 100 %", 11, "100", true, false, false, 1.2f, 1},
        {"never at -1 %", 11, "-1", true, false, false, 0, 1},
        {"nothing before the first use", 11, "100", false, false, false, 0, 1},
        {"a machine takes 40 % more", 14, "40", true, true, false, 0, 1.4f},
        {"a creep of flesh does not", 14, "40", true, false, false, 0, 1},
        {"nor a boss of flesh", 14, "40", true, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        Tarvel::SkillRecord row = *Tarvel::Tables::Instance().Skill().Get(c.id);
        row.Value1 = Tarvel::QuorValue(c.value1);
        std::unique_ptr<Tarvel::Skill> skill = Make(row, tower);
        if (c.start) skill->StartSkill();
        creep->isMachine = c.machine;
        creep->isBoss = c.boss;
        for (int shot = 0; shot < 20; ++shot) {
            AttackInfo a(tower, creep, false);
            a.damage = 10;
            skill->OnShootAttackInfo(a);
            EXPECT_FLOAT_EQ(a.aoeRange, c.aoe) << c.what;
            EXPECT_FLOAT_EQ(a.damage, 10 * c.damageFactor) << c.what;
        }
    }
}

// The aura pulses at once and then once a second of game time on every creep about the tower, from before its
// first use on,
// for a share of the tower's attack and without its on-hit effects.
TEST_F(SkillPoison, TheAuraPulsesOnceASecondOnTheCreepsAboutTheTower) {
    UnitTower* tower = StillTower("Acid_3", {0, 0, 0});
    UnitCreep* near = Creep("LinhCoBan", {1.5f, 0, 0});
    UnitCreep* far = Creep("LinhCoBan", {6, 0, 0});
    near->hp = far->hp = 1e6f;
    std::unique_ptr<Tarvel::Skill> skill = Make(*Tarvel::Tables::Instance().Skill().Get(13), tower);
    std::vector<float> hits;
    float last = near->hp;
    for (int frame = 0; frame < 2.5f / engine::Time::fixedDeltaTime(); ++frame) {
        Frames(1);
        skill->Update();
        if (near->hp < last) hits.push_back(float(frame));
        last = near->hp;
    }
    EXPECT_EQ(hits.size(), 3u);  // at once, then at 1 s and 2 s
    EXPECT_EQ(far->hp, 1e6f);
    EXPECT_TRUE(near->allEffectList.empty());
    // The first use shows the aura on the tower, once however often it is used.
    skill->StartSkill();
    skill->StartSkill();
    auto& aura = static_cast<SkillPoison3&>(*skill);
    ASSERT_TRUE(aura.effObj);
    EXPECT_EQ(aura.effObj->transform()->parent(), tower->GetT());
}

// The puddle shot: the first effect burns for a share of the tower's mean damage; where the shell lands a puddle
// with the row's radius, lifetime and effects lies at the target's height. A row without effects makes a bare
// puddle instead of failing.
TEST_F(SkillPoison, ThePuddleShotLeavesAPuddleWhereTheShellLands) {
    UnitTower* tower = StillTower("Acid_2", {0, 0, 0});
    UnitCreep* creep = Creep("LinhCoBan", {2, 0.4f, 0});
    for (std::string effects : {"131;132", "-1"}) {
        Tarvel::SkillRecord row = *Tarvel::Tables::Instance().Skill().Get(12);
        row.Value5 = Tarvel::QuorValue(effects);
        std::unique_ptr<Tarvel::Skill> skill = Make(row, tower);
        auto& shot = static_cast<SkillPoison2&>(*skill);
        tower->attackTarget = creep;
        skill->StartSkill();
        const size_t count = effects == "-1" ? 0u : 2u;
        ASSERT_EQ(shot.effects.size(), count);
        if (count) {
            EXPECT_FLOAT_EQ(shot.effects[0]->stats.hpRate,
                            -40 * (tower->GetDamageMax() + tower->GetDamageMin()) / 2 * 0.01f);
        }
        shot.OnShootObjectHit(creep, {2, 0, 0.5f});
        PuddleObject* puddle = nullptr;
        for (PuddleObject* p : engine::GameObject::FindObjectsOfType<PuddleObject>())
            if (p->gameObject()->activeSelf()) puddle = p;
        ASSERT_NE(puddle, nullptr) << effects;
        EXPECT_EQ(puddle->transform()->position().y, 0.4f);
        EXPECT_EQ(puddle->radius, 1.5f);
        EXPECT_EQ(puddle->lifeTime, 4.0f);
        ASSERT_EQ(puddle->effectsOnHit.size(), count);
        if (count) {
            EXPECT_EQ(puddle->effectsOnHit[0]->prefabID, 131);
        }
        Tarvel::ObjectPoolManager::Unspawn(puddle->gameObject());
    }
}

// The whole shot: the tower's next own shot waits a full cooldown, the shell flies to the target and a puddle
// lies where it lands; a tower sold while its shell is in the air makes none.
TEST_F(SkillPoison, TheShellFliesToItsTargetAndLeavesAPuddleUnlessTheTowerIsGone) {
    for (bool sold : {false, true}) {
        UnitTower* tower = Tower("Acid_2", {0, 0, 0});
        UnitCreep* creep = Creep("LinhCoBan", {2, 0, 0});
        creep->hp = 1e7f;
        tower->skillInstance = Make(Row(12), tower);  // the tower's own skill, as its perks would give it
        tower->attackTarget = creep;
        tower->GetSkill()->StartSkill();
        EXPECT_FLOAT_EQ(tower->cooldown, tower->GetCooldown()) << sold;
        if (sold) engine::GameObject::Destroy(tower->gameObject());
        PuddleObject* puddle = nullptr;
        for (int i = 0; i < 200 && !puddle; ++i) {
            Frames(1);
            for (PuddleObject* p : engine::GameObject::FindObjectsOfType<PuddleObject>())
                if (p->gameObject()->activeSelf()) puddle = p;
        }
        EXPECT_EQ(puddle != nullptr, !sold) << sold;
        if (puddle) {
            EXPECT_LT(engine::Vector3::HorizontalDistance(puddle->transform()->position(), creep->GetPos()), 0.5f);
            Tarvel::ObjectPoolManager::Unspawn(puddle->gameObject());
        }
        creep->Destroyed(false, false, false);
        if (!sold) engine::GameObject::Destroy(tower->gameObject());
        Frames(1);
    }
}

class Puddle : public SkillFixture {
protected:
    PuddleObject* Spawn(UnitTower_TargetGroup group, float radius, float life) {
        engine::GameObject* tpl = engine::Templates::Load("Misc/AcidPool");
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl, {0, 0, 0}, engine::Quaternion::identity());
        PuddleObject* p = go ? go->GetComponent<PuddleObject>() : nullptr;
        EXPECT_NE(p, nullptr);
        std::vector<EffectPtr> effects;
        EffectPtr e = EffectDB::GetPrefab(131)->Clone();
        e->duration = 100;
        effects.push_back(std::move(e));
        if (p) p->Init(tower, group, std::move(effects), radius, life);
        return p;
    }
    static bool Carries(const Unit* u) {
        for (const EffectPtr& e : u->allEffectList)
            if (e->prefabID == 131) return true;
        return false;
    }
    // Frames until just past the puddle's next scan.
    void NextScan(const PuddleObject* p) { Frames(int(p->currentUpdate / engine::Time::fixedDeltaTime()) + 2); }
    void SetUp() override {
        SkillFixture::SetUp();
        tower = StillTower("Acid_2", {0, 0, -5});
    }
    UnitTower* tower = nullptr;
};

// A creep of the puddle's group within its radius on the ground plane gets its own copy of each effect at the
// next scan; one outside, or of the other group, does not.
TEST_F(Puddle, CreepsInsideGetTheirOwnCopiesAtTheNextScan) {
    struct Case { const char* what; UnitTower_TargetGroup group; const char* creep; engine::Vector3 at; bool in; };
    const std::vector<Case> cases{
        {"on the rim", UnitTower_TargetGroup::All, "LinhCoBan", {1.5f, 0, 0}, true},
        {"just past it", UnitTower_TargetGroup::All, "LinhCoBan", {1.51f, 0, 0}, false},
        {"high above, on the ground plane", UnitTower_TargetGroup::All, "LinhCoBan", {0, 5, 1}, true},
        {"a flyer over an area for all", UnitTower_TargetGroup::All, "MayBay", {0.5f, 0, 0}, true},
        {"a flyer over ground area", UnitTower_TargetGroup::Ground, "MayBay", {0.5f, 0, 0}, false},
        {"a walker in an air area", UnitTower_TargetGroup::Air, "LinhCoBan", {0.5f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        UnitCreep* creep = Creep(c.creep, c.at);
        PuddleObject* p = Spawn(c.group, 1.5f, 10);
        EXPECT_FALSE(Carries(creep)) << c.what << ": not before the scan";
        NextScan(p);
        EXPECT_EQ(Carries(creep), c.in) << c.what;
        Tarvel::ObjectPoolManager::Unspawn(p->gameObject());
        EXPECT_FALSE(Carries(creep)) << c.what << ": the puddle gone, the effect goes";
        creep->Destroyed(false, false, false);
        Frames(1);
    }
    // Two creeps inside each hold a copy of their own: one's timer does not run the other's.
    UnitCreep* a = Creep("LinhCoBan", {0.2f, 0, 0});
    UnitCreep* b = Creep("LinhCoBan", {-0.2f, 0, 0});
    PuddleObject* p = Spawn(UnitTower_TargetGroup::All, 1.5f, 10);
    NextScan(p);
    ASSERT_TRUE(Carries(a) && Carries(b));
    EXPECT_NE(a->allEffectList.back().get(), b->allEffectList.back().get());
    a->allEffectList.back()->durationRemain = 0.01f;
    Frames(2);
    EXPECT_FALSE(Carries(a));
    EXPECT_TRUE(Carries(b));
}

// A creep that walks out keeps the effects until the next scan; when the puddle's time is up every creep still
// inside loses them and the puddle goes back to its pool; a creep killed inside is no longer counted.
TEST_F(Puddle, LeavingTheEndAndADeathCheckCreepsOut) {
    UnitCreep* walker = Creep("LinhCoBan", {0, 0, 0});
    std::vector<UnitCreep*> stayers{Creep("LinhCoBan", {0.5f, 0, 0}), Creep("LinhCoBan", {0, 0, 0.5f}),
                                    Creep("LinhCoBan", {-0.5f, 0, 0})};
    UnitCreep* doomed = Creep("LinhCoBan", {0, 0, -0.5f});
    PuddleObject* p = Spawn(UnitTower_TargetGroup::All, 1.5f, 1.0f);
    NextScan(p);
    ASSERT_TRUE(Carries(walker));
    ASSERT_EQ(p->unitsInside.size(), 5u);
    walker->transform()->SetPosition({4, 0, 0});
    Frames(1);
    EXPECT_TRUE(Carries(walker)) << "until the next scan";
    NextScan(p);
    EXPECT_FALSE(Carries(walker));
    doomed->hp = 0;
    Frames(1);
    EXPECT_EQ(p->unitsInside.size(), 3u);
    Frames(int(1.2f / engine::Time::fixedDeltaTime()));
    EXPECT_FALSE(p->gameObject()->activeSelf());
    for (UnitCreep* c : stayers) EXPECT_FALSE(Carries(c));
    EXPECT_TRUE(p->unitsInside.empty());
}

}  // namespace
}  // namespace Dravik
