#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "game/combat/UnitStatusMark.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

int ChildrenNamed(const engine::GameObject* go, std::string_view name) {
    int n = 0;
    for (const engine::Transform* c : go->transform()->children())
        if (c && c->gameObject()->name() == name) ++n;
    return n;
}

// The marks follow what holds the creep frame by frame, a dead creep shows none, and a pooled creep's next life
// starts from what its own marks show: a creep put back while stunned and slowed comes back free and unmarked,
// with the same two marks, which show again when it is held again, from its first frame on.
TEST_F(CombatScene, ACreepsMarksFollowItsHoldsAndItsNextLifeStartsUnmarked) {
    // A freeze and a slow as the tables ship them.
    auto stun = [] { return EffectDB::GetPrefab(5)->Clone(); };
    auto slow = [] { return EffectDB::GetPrefab(91)->Clone(); };
    ASSERT_TRUE(EffectDB::GetPrefab(5) && EffectDB::GetPrefab(91));
    UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
    ASSERT_NE(creep, nullptr);
    Frames(1);
    auto* mark = creep->GetComponent<UnitStatusMark>();
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->stunMark && mark->slowMark);
    auto shows = [&](bool star, bool ring, const char* when) {
        ASSERT_TRUE(mark->stunMark && mark->slowMark) << when;
        EXPECT_EQ(mark->stunMark->activeSelf(), star) << when;
        EXPECT_EQ(mark->slowMark->activeSelf(), ring) << when;
    };
    shows(false, false, "free");
    creep->ApplyEffect(stun());
    Frames(1);
    shows(true, false, "stunned");
    creep->ApplyEffect(slow());
    Frames(1);
    shows(true, true, "stunned and slowed");
    creep->hp = 0;
    Frames(1);
    shows(false, false, "dead");
    creep->hp = 10;
    Frames(1);
    shows(true, true, "alive again");

    engine::GameObject* go = creep->gameObject();
    Tarvel::ObjectPoolManager::Unspawn(go);
    UnitCreep* again = Creep("LinhCoBan", {1, 0, 0});
    ASSERT_EQ(again, creep) << "the pool hands out the creep just put back";
    Frames(1);
    EXPECT_FALSE(again->IsStunned());
    shows(false, false, "next life");
    EXPECT_EQ(ChildrenNamed(go, UnitStatusMark::StunName), 1);
    EXPECT_EQ(ChildrenNamed(go, UnitStatusMark::SlowName), 1);
    again->ApplyEffect(stun());
    Frames(1);
    shows(true, false, "stunned in the next life");

    // Put back while its star shows and stunned again at once in its next life: the star shows again.
    Tarvel::ObjectPoolManager::Unspawn(go);
    ASSERT_EQ(Creep("LinhCoBan", {2, 0, 0}), creep);
    creep->ApplyEffect(stun());
    Frames(1);
    shows(true, false, "stunned from the start of a life");
}

// A creep free for a while has marks with nothing to do: each hold, however it comes, still shows from the frame
// it begins, and hides in the frame it runs out.
TEST_F(CombatScene, AFreeCreepsMarksShowEachHoldFromTheFrameItBegins) {
    struct Case {
        const char* what;
        int effect;
        bool star, ring;
    };
    for (auto [what, effect, star, ring] : std::vector<Case>{{"freeze", 5, true, false}, {"slow", 91, false, true}}) {
        ASSERT_NE(EffectDB::GetPrefab(effect), nullptr) << what;
        UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
        ASSERT_NE(creep, nullptr) << what;
        auto* mark = creep->GetComponent<UnitStatusMark>();
        ASSERT_TRUE(mark && mark->stunMark && mark->slowMark) << what;
        auto shows = [&](bool s, bool r, const char* when) {
            EXPECT_EQ(mark->stunMark->activeSelf(), s) << what << ", " << when;
            EXPECT_EQ(mark->slowMark->activeSelf(), r) << what << ", " << when;
        };
        Frames(5);
        shows(false, false, "free");
        creep->ApplyEffect(EffectDB::GetPrefab(effect)->Clone());
        Frames(1);
        shows(star, ring, "held");
        for (auto& e : creep->allEffectList) e->durationRemain = engine::Time::fixedDeltaTime() / 2;
        Frames(1);
        EXPECT_TRUE(creep->allEffectList.empty()) << what;
        shows(false, false, "run out");
        Frames(5);
        creep->ApplyEffect(EffectDB::GetPrefab(effect)->Clone());
        Frames(1);
        shows(star, ring, "held again");
        Tarvel::ObjectPoolManager::Unspawn(creep->gameObject());
    }
}

}  // namespace
}  // namespace Dravik
