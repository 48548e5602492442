// A heavy creep's death shakes the battle camera, through the battle the game wires.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/BattleCombatField.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/composition/Composition.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

// The battle's own field, noting each shake it passes on to the camera.
struct ShakeRecordingField : BattleCombatField {
    void ShakeCamera(float strength, float seconds) override {
        shakes.emplace_back(strength, seconds);
        BattleCombatField::ShakeCamera(strength, seconds);
    }
    std::vector<std::pair<float, float>> shakes;
};

class CreepDeathShake : public BattleWorldFixture {};

TEST_F(CreepDeathShake, ACreepWhoseRowAsksForAShakeShakesTheCameraWithTheRowsStrengthOnItsDeath) {
    Tarvel::Composition::Assemble();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    // Looked at before the field is replaced below, since afterwards the current field would be
    // the test's own.
    ASSERT_NE(dynamic_cast<BattleCombatField*>(CombatField::Current()), nullptr) << "the battle wires its own field";
    auto field = std::make_unique<ShakeRecordingField>();
    // The reference is taken before the move, which empties the pointer but leaves the object at
    // its address.
    ShakeRecordingField& recording = *field;
    Tarvel::BattleScope().Wire<CombatField>(std::move(field));

    UnitCreep* heavy = nullptr;
    UnitCreep* light = nullptr;
    // Keeps the first creep of each kind: a strength above 0 is heavy, 0 or less is light. Empty
    // references are skipped.
    for (const engine::Ref<UnitCreep>& c : *CreepDB::GetList()) {
        if (!c) continue;
        if (c->record.deadCameraShake > 0 && !heavy) heavy = c.get();
        if (c->record.deadCameraShake <= 0 && !light) light = c.get();
    }
    ASSERT_TRUE(heavy && light) << "the creep table has rows with and without a death shake";
    struct Case {
        UnitCreep* tmpl;
        std::vector<std::pair<float, float>> shakes;
    };
    for (const Case& c : std::vector<Case>{{light, {}}, {heavy, {{heavy->record.deadCameraShake, 1.0f}}}}) {
        // Emptied for each case, so that a shake from the case before is not counted.
        recording.shakes.clear();
        engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(c.tmpl->gameObject(), {0, 0, 0},
                                                                  engine::Quaternion::identity());
        ASSERT_NE(go, nullptr);
        UnitCreep* creep = go->GetComponent<UnitCreep>();
        ASSERT_NE(creep, nullptr);
        // The death is brought about directly, with health at zero and a call to Destroyed, so no
        // tower or shot is needed.
        creep->hp = 0;
        creep->Destroyed(true, true, false);
        // Compared exactly, in number and value: the row's strength has to arrive unscaled, with a
        // length of 1 second, and the light creep must leave the list empty.
        EXPECT_EQ(recording.shakes, c.shakes) << c.tmpl->unitName;
    }
}

}  // namespace
}  // namespace Dravik
