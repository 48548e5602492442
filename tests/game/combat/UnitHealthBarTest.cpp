#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/BarRenderer.h"
#include "game/combat/UnitHealthBar.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

// The bar shows the creep's share of its full hit points from frame to frame; a bar found anew (the creep's next
// life from the pool, or another bar in place of its own) shows the share at once, also when the share is the one
// the last bar was given.
TEST_F(CombatScene, ACreepsBarShowsItsShareOfHitPointsAlsoOnABarFoundAnew) {
    using Change = std::function<engine::GameObject*(engine::GameObject*)>;
    struct Case {
        std::string what;
        Change change;
    };
    const std::vector<Case> cases{
        {"back to the pool and out", [this](engine::GameObject* go) {
             Tarvel::ObjectPoolManager::Unspawn(go);
             UnitCreep* again = Creep("LinhCoBan", {1, 0, 0});
             return again ? again->gameObject() : nullptr;
         }},
        {"its bar replaced", [](engine::GameObject* go) {
             engine::Object::DestroyImmediate(go->GetComponent<engine::BarRenderer>());
             go->AddComponent<engine::BarRenderer>();
             return go;
         }},
    };
    for (const Case& c : cases) {
        UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
        ASSERT_NE(creep, nullptr) << c.what;
        ASSERT_NE(creep->GetComponent<UnitHealthBar>(), nullptr) << c.what;
        engine::GameObject* go = creep->gameObject();
        const float full = creep->GetFullHP();
        ASSERT_GT(full, 0) << c.what;
        auto fill = [&] { return go->GetComponent<engine::BarRenderer>()->fill(); };
        Frames(1);
        EXPECT_FLOAT_EQ(fill(), 1) << c.what << ": at full hit points";
        creep->hp = full / 4;
        Frames(1);
        EXPECT_FLOAT_EQ(fill(), 0.25f) << c.what << ": struck";
        Frames(2);
        EXPECT_FLOAT_EQ(fill(), 0.25f) << c.what << ": no change";

        go->GetComponent<engine::BarRenderer>()->SetFill(1);  // as a fresh bar or a pooled bar's template has it
        ASSERT_EQ(c.change(go), go) << c.what;
        creep->hp = full / 4;
        Frames(1);
        EXPECT_FLOAT_EQ(fill(), 0.25f) << c.what << ": found anew";
        Tarvel::ObjectPoolManager::Unspawn(go);
    }
}

}  // namespace
}  // namespace Dravik
