// The booster bar over a battle's boosters and the player's items: what a press does by what the player holds and
// the booster's state, and what each button shows; and where the strikes' aim markers stand on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle_ui/UIAbilityButton.h"
#include "game/battle_ui/UIBooster.h"
#include "game/combat/Dravik.h"
#include "game/data/GameRoot.h"
#include "game/menus/PopupID.h"
#include "game/menus/PopupManager.h"
#include "game/progress/ItemManager.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/BoosterField.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

struct RecordingField final : Dravik::BoosterField {
    std::vector<int32_t> fired;
    Dravik::AbilityTargeting Aim(const Dravik::Ability&, engine::Vector3 p) override { return {true, p, false}; }
    void StartEffect(Dravik::AbilityManager&, Dravik::Ability& a, engine::Vector3) override {
        fired.push_back(a.prefabID);
    }
};

class BoosterBar : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
        BattleScope().Wire<Dravik::BoosterField>(field);
        boosters = engine::GameObject::Create("Boosters")->AddComponent<Dravik::AbilityManager>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        bar = Dravik::UIAbilityButton::Build(canvas->transform());
        Frames(2);
        messages = Dravik::Dravik::onPopupMessageE.Subscribe([this](const std::string& m) { said.push_back(m); });
    }
    void TearDown() override {
        Dravik::Dravik::onPopupMessageE.Unsubscribe(messages);
        MenuFixture::TearDown();
    }
    // The bar's button of the booster with that id.
    size_t Slot(int32_t id) {
        const int32_t index = Dravik::AbilityManager::GetAbilityIndex(id);
        for (size_t k = 0; k < bar->abilityButtons.size(); ++k)
            if (bar->abilityButtons[k].abilityIndex == index) return k;
        ADD_FAILURE() << "no button for booster " << id;
        return 0;
    }
    Dravik::Ability& Booster(int32_t id) { return *Dravik::AbilityManager::GetAbility(Dravik::AbilityManager::GetAbilityIndex(id)); }

    RecordingField field;
    Dravik::AbilityManager* boosters = nullptr;
    Dravik::UIAbilityButton* bar = nullptr;
    std::vector<std::string> said;
    engine::EventToken messages;
};

TEST_F(BoosterBar, APressFiresAimsRefusesOrOffersByWhatThePlayerHoldsAndTheBoostersState) {
    ASSERT_EQ(bar->abilityButtons.size(), 5u) << "the configured bar: meteor, scanning, freeze, thunder ball, teleport";
    Items().SetItem(ItemID::Booster_Meteor, 1);
    Items().SetItem(ItemID::Booster_Freeze, 2);
    Items().SetItem(ItemID::Booster_ThunderBall, 1);
    Items().SetItem(ItemID::Booster_Scanning, 0);
    EXPECT_EQ(bar->abilityButtons[Slot(0)].lbAlt->text, "1");
    EXPECT_EQ(bar->abilityButtons[Slot(1)].lbAlt->text, "+") << "none held";
    EXPECT_EQ(bar->abilityButtons[Slot(0)].lbCost->text, "40");
    EXPECT_EQ(bar->abilityButtons[Slot(0)].lbUses->text, "3/3");

    // Held and ready, fired at once: its item is spent and shown, its overlay covers it.
    bar->OnAbilityButton(Slot(0));
    EXPECT_EQ(field.fired, std::vector<int32_t>{0});
    EXPECT_EQ(Items().Item(ItemID::Booster_Meteor), 0);
    EXPECT_EQ(bar->abilityButtons[Slot(0)].lbAlt->text, "+");
    Frames(1);
    EXPECT_TRUE(bar->abilityButtons[Slot(0)].imgAlt->gameObject()->activeSelf());
    EXPECT_GT(bar->abilityButtons[Slot(0)].imgAlt->fillAmount(), 0.9f);

    // Aimed: the first press waits for a target, the second cancels it.
    bar->OnAbilityButton(Slot(2));
    EXPECT_EQ(Dravik::AbilityManager::GetPendingTargetAbilityIndex(), Dravik::AbilityManager::GetAbilityIndex(2));
    EXPECT_TRUE(bar->buttonClearSelect->gameObject()->activeSelf());
    bar->OnAbilityButton(Slot(2));
    EXPECT_FALSE(Dravik::AbilityManager::InTargetSelectionMode());
    EXPECT_FALSE(bar->buttonClearSelect->gameObject()->activeSelf());

    // Not ready: refused with the reason, nothing spent.
    Items().SetItem(ItemID::Booster_Meteor, 1);
    bar->OnAbilityButton(Slot(0));
    boosters->rsc = 0;
    bar->OnAbilityButton(Slot(3));
    EXPECT_EQ(said, (std::vector<std::string>{"Ability is on cooldown", "Insufficient resource"}));
    EXPECT_EQ(Items().Item(ItemID::Booster_Meteor), 1);
    EXPECT_EQ(Items().Item(ItemID::Booster_ThunderBall), 1);
    EXPECT_EQ(field.fired.size(), 1u);

    // None held and no paid use left: the booster shop.
    bar->rewardsWatched = 0;
    bar->OnAbilityButton(Slot(1));
    Frames(2);
    EXPECT_NE(popups->GetPopup(PopupID::PopupShopBoosterInGame), nullptr);
    EXPECT_EQ(Booster(1).useCount, 0);
}

// A strike aimed beyond the screen's edge shows its marker on the edge.
TEST(BoosterAimMarkers, AMarkerStaysOnTheScreenWhereverItsPointLies) {
    struct Case { engine::Vector3 viewport; engine::Vector2 at; };
    for (const Case& c : std::vector<Case>{
             {{0.5f, 0.5f, 10}, {683, 384}},
             {{1.4f, 0.25f, 10}, {1366, 192}},
             {{-0.2f, -3, 10}, {0, 0}},
         }) {
        const engine::Vector2 at = Dravik::UIBooster::MarkerPoint(c.viewport);
        EXPECT_FLOAT_EQ(at.x, c.at.x) << c.viewport.x;
        EXPECT_FLOAT_EQ(at.y, c.at.y) << c.viewport.y;
    }
}

}  // namespace
}  // namespace Tarvel
