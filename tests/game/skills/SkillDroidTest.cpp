// The droids' skills on a scripted field: which star unlocks them, their phases (flight, use, back to idle) as
// the droid steps them, the cannon droid's shell and the machine-gun droid's hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/Path.h"
#include "game/combat/SkillDroid.h"
#include "game/combat/UnitPet.h"
#include "tests/game/skills/SkillFixture.h"

namespace Dravik {
namespace {

// A droid that carries the skill of `skillId` (in a battle the droid's star perks give it one).
class SkilledPet : public UnitPet {
public:
    int GetSkillId() const override { return skillId; }
    int skillId = -1;
};

class SkillDroid : public SkillFixture {
protected:
    SkilledPet* Droid(Tarvel::ItemID id, int skillId, engine::Vector3 pos) {
        const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(id);
        EXPECT_NE(row, nullptr);
        engine::GameObject* go = engine::GameObject::Create("Droid");
        go->transform()->SetPosition(pos);
        auto* pet = go->AddComponent<SkilledPet>();
        pet->skillId = skillId;
        if (row) pet->Init(*row, id);
        return pet;
    }
    // Frames of a playing battle, in which the droid steps itself and its skill, until `done` (asked after each
    // physics step and after each frame's routines) or `frames` frames have passed.
    template <class Done>
    void Step(int frames, Done done) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (done()) return;
        }
    }
    void SetUp() override {
        SkillFixture::SetUp();
        Framework(0, 10, 20);
        Path::Init({route});
        Begin();
        GameControl::StartGame();
    }
};

// The machine-gun droid's first star unlocks the hand and the cannon droid's the shell; the other droids none.
TEST_F(SkillDroid, TheFirstStarOfTwoDroidsUnlocksTheirSkill) {
    struct Case { const char* droid; int skillId; };
    for (Case c : std::vector<Case>{{"Droid_Mg", 51}, {"Droid_Cannon", 52}, {"Droid_Acid", -1}, {"Droid_Ice", -1},
                                    {"Droid_Thunder", -1}}) {
        EXPECT_EQ(UnlockedDroidSkillId(c.droid, 0), -1) << c.droid << " before its first star";
        EXPECT_EQ(UnlockedDroidSkillId(c.droid, 1), c.skillId) << c.droid;
    }
}

// The cannon droid flies to a waypoint of a ground route, fires its shell there and is done; the droid then goes
// back to idle. Each creep the shell's blast reaches takes twice a damage drawn for it alone.
TEST_F(SkillDroid, TheCannonDroidFliesToTheRouteFiresAndIsDone) {
    SkilledPet* pet = Droid(Tarvel::ItemID::Droid_Cannon, 52, {5, 0, 4});
    auto* skill = dynamic_cast<SkillDroidCannon*>(pet->skill());
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isDone);
    pet->SetState(UnitPet::State::Skill);
    EXPECT_EQ(skill->state, UnitPet::State::Move);
    EXPECT_FALSE(skill->isDone);
    const engine::Vector3 to = pet->targetPos;
    EXPECT_TRUE(to == engine::Vector3(0, 0, 0) || to == engine::Vector3(20, 0, 0));
    std::vector<UnitPet::State> phases{skill->state};
    Step(2000, [&] {
        if (skill->state != phases.back()) phases.push_back(skill->state);
        return pet->CurrentState == UnitPet::State::Idle;
    });
    EXPECT_EQ(phases, (std::vector<UnitPet::State>{UnitPet::State::Move, UnitPet::State::Skill, UnitPet::State::Idle}));
    EXPECT_TRUE(skill->isDone);
    EXPECT_LE(engine::Vector3::SqrDistance(pet->GetPos(), to), 0.0025f);

    std::vector<UnitCreep*> creeps{Creep("LinhCoBan", {10, 0, 0}), Creep("LinhCoBan", {10.5f, 0, 0}),
                                   Creep("LinhCoBan", {14, 0, 0})};
    for (UnitCreep* c : creeps) c->hp = 1e6f;
    skill->OnShootObjectHit(nullptr, {10, 0, 0});
    const float lo = 2 * pet->GetDamageMin(), hi = 2 * pet->GetDamageMax();
    for (int i = 0; i < 2; ++i) {
        const float dealt = 1e6f - creeps[size_t(i)]->hp;
        EXPECT_GE(dealt, lo - 0.01f) << i;
        EXPECT_LE(dealt, hi + 0.01f) << i;
    }
    EXPECT_EQ(creeps[2]->hp, 1e6f) << "out of the blast";
}

// With no ground route to fly to the skill ends at once and the droid goes back to idle.
TEST_F(SkillDroid, ACannonDroidWithNowhereToFlyIsDoneAtOnce) {
    Path::Init(std::vector<Path*>{});
    SkilledPet* pet = Droid(Tarvel::ItemID::Droid_Cannon, 52, {5, 0, 4});
    pet->SetState(UnitPet::State::Skill);
    EXPECT_TRUE(pet->skill()->isDone);
    Step(1, [] { return true; });
    EXPECT_EQ(pet->CurrentState, UnitPet::State::Idle);
}

// The hand falls on the droid's target and the creeps about it: each is shrunk to half and slowed by a copy of
// its own; one already at half size is left alone; a target that has only just set out is spared altogether.
TEST_F(SkillDroid, TheHandShrinksAndSlowsTheGroupOnceAndSparesCreepsJustSetOut) {
    auto slowed = [](const Unit* u) {
        for (const EffectPtr& e : u->allEffectList)
            if (e->prefabID == 155) return true;
        return false;
    };
    // Just set out: within 5 units of the route's start.
    {
        UnitCreep* fresh = Creep("LinhCoBan", {3, 0, 0});
        fresh->path = route;
        SkilledPet* pet = Droid(Tarvel::ItemID::Droid_Mg, 51, {3, 0, 1});
        EXPECT_TRUE(pet->skill()->GetTargets().empty());
        fresh->Destroyed(false, false, false);
        Frames(1);
    }
    std::vector<UnitCreep*> group{Creep("LinhCoBan", {10, 0, 0}), Creep("LinhCoBan", {10.8f, 0, 0}),
                                  Creep("LinhCoBan", {9.3f, 0, 0})};
    UnitCreep* outside = Creep("LinhCoBan", {16, 0, 0});
    for (UnitCreep* c : group) c->path = route;
    outside->path = route;
    group[2]->skinParent()->SetLocalScale(engine::Vector3::one() * 0.5f);  // shrunk by an earlier hand
    SkilledPet* pet = Droid(Tarvel::ItemID::Droid_Mg, 51, {10, 0, 1});
    auto* skill = dynamic_cast<SkillDroidMg*>(pet->skill());
    ASSERT_NE(skill, nullptr);
    pet->SetState(UnitPet::State::Skill);
    std::vector<UnitPet::State> phases{skill->state};
    bool handSeen = false;
    Step(3000, [&] {
        if (skill->state != phases.back()) phases.push_back(skill->state);
        handSeen = handSeen || bool(skill->handObj);
        return pet->CurrentState == UnitPet::State::Idle;
    });
    EXPECT_EQ(phases, (std::vector<UnitPet::State>{UnitPet::State::Move, UnitPet::State::Skill, UnitPet::State::Idle}));
    EXPECT_TRUE(handSeen);
    EXPECT_FALSE(skill->handObj) << "the hand is back in its pool";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(group[size_t(i)]->skinParent()->localScale(), engine::Vector3::one() * 0.5f) << i;
        EXPECT_TRUE(slowed(group[size_t(i)])) << i;
    }
    EXPECT_FALSE(slowed(group[2])) << "already at half size";
    EXPECT_FALSE(slowed(outside));
    EXPECT_EQ(outside->skinParent()->localScale(), engine::Vector3::one());
    EXPECT_NE(group[0]->allEffectList.back().get(), group[1]->allEffectList.back().get());
}

// A droid with a skill turns to it at the end of every second idle wait, at a chance of 71 in 100; one without a
// skill never does.
TEST_F(SkillDroid, EverySecondIdleWaitMayTurnTheDroidToItsSkill) {
    for (int skillId : {51, -1}) {
        SkilledPet* pet = Droid(Tarvel::ItemID::Droid_Mg, skillId, {10, 0, 1});
        pet->waitIdle = 0.05f;
        pet->SetState(UnitPet::State::Idle);
        int skillAtWait = -1;
        for (int i = 0; i < 2000 && skillAtWait < 0; ++i) {
            const int waits = pet->idleCount;
            Frames(1);
            if (pet->CurrentState == UnitPet::State::Skill) skillAtWait = waits;
            if (pet->CurrentState != UnitPet::State::Idle && pet->CurrentState != UnitPet::State::Skill)
                pet->SetState(UnitPet::State::Idle);  // back to waiting without a flight
        }
        if (skillId < 0) {
            EXPECT_EQ(skillAtWait, -1);
            continue;
        }
        ASSERT_GE(skillAtWait, 0);
        EXPECT_EQ(skillAtWait % 2, 1) << "only at the end of a second wait";
    }
}

}  // namespace
}  // namespace Dravik
