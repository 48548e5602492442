// The damage labels over the towers: each shows its tower's damage and its share of all tower damage, and every
// label follows each new hit so the shares add up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitTower.h"
#include "game/debug/DebugUI.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

class DamageLabels : public MenuFixture {};

TEST_F(DamageLabels, EveryLabelShowsItsSumAndItsShareOfTheTotalNow) {
    DebugUI* labels = DebugUI::GetOrCreate(*engine::SceneManager::GetActiveScene());
    auto* a = engine::GameObject::Create("A")->AddComponent<Dravik::UnitTower>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Dravik::UnitTower>();
    labels->OnNewTower(a);
    EXPECT_EQ(labels->LabelOf(a)->text, "0");
    labels->OnTowerDamage(a, 20);
    labels->OnTowerDamage(b, 10);  // a tower without a label gets one
    labels->OnTowerDamage(a, 10);
    EXPECT_EQ(labels->LabelOf(a)->text, "30 | 75.0%");
    EXPECT_EQ(labels->LabelOf(b)->text, "10 | 25.0%") << "brought up to date by the other tower's hit";
    EXPECT_EQ(DebugUI::LabelText(0, 0), "0 | 0.0%");
}

TEST_F(DamageLabels, SwitchedOffTheLabelsHearNothing) {
    DebugUI* labels = DebugUI::GetOrCreate(*engine::SceneManager::GetActiveScene());
    auto* a = engine::GameObject::Create("A")->AddComponent<Dravik::UnitTower>();
    Dravik::Dravik::OnTowerDealDamage(a, 5);
    EXPECT_EQ(labels->LabelOf(a), nullptr);
    labels->SetShown(true);
    Dravik::Dravik::OnTowerDealDamage(a, 5);
    ASSERT_NE(labels->LabelOf(a), nullptr);
    EXPECT_EQ(labels->LabelOf(a)->text, "5 | 100.0%");
    labels->SetShown(false);
    Dravik::Dravik::OnTowerDealDamage(a, 5);
    EXPECT_EQ(labels->totalDmgDealt, 5);
}

}  // namespace
}  // namespace Tarvel
