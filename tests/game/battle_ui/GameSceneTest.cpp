#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/time/Time.h"
#include "engine/core/Log.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/combat/UnitMainBase.h"
#include "game/battle_ui/GameScene.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "game/skills/AbilityManager.h"
#include "game/tutorial/GameTipManager.h"
#include "tests/game/battle/BattleScene.h"

namespace Tarvel {
namespace {

using Dravik::GameControl;

class BattleSceneController : public Dravik::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        ReadTablesAgain();
    }
    void TearDown() override {
        BattleScene::TearDown();
        ReadTablesAgain();
    }
    // A started battle at `life` with the scene controller and its shield ready.
    GameScene* Start(int life) {
        Framework(100, life);
        Begin();
        game->gameState = GameControl::GameState::Playing;
        boosters = engine::GameObject::Create("Boosters")->AddComponent<Dravik::AbilityManager>();
        scene = engine::GameObject::Create("GameScene")->AddComponent<GameScene>();
        Frames(1);
        scene->InitMainbaseClear();
        return scene;
    }
    // Real seconds of frames at the time scale in force.
    static void RealSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine::Engine::Frame(0.02f);
    }
    GameScene* scene = nullptr;
    Dravik::AbilityManager* boosters = nullptr;
};

// The lookup the battle makes on every kill answers as a search of the live objects would, while controllers
// are made switched off, switched on, destroyed and made again, and after a fresh battle.
TEST_F(BattleSceneController, TheControllerLookupAnswersAsASearchOfTheLiveObjectsWould) {
    auto searched = []() -> GameScene* {
        for (GameScene* g : engine::GameObject::FindObjectsOfType<GameScene>())
            if (g->gameObject()->HooksLive()) return g;
        return nullptr;
    };
    Framework(100, 10);
    Begin();
    engine::GameObject* holder = nullptr;
    struct Move { const char* what; std::function<void()> act; };
    const std::vector<Move> moves{
        {"a battle without a controller", [] {}},
        {"asked again", [] {}},
        {"a controller made on a switched-off object", [&] {
             holder = engine::GameObject::Create("GameScene");
             holder->SetActive(false);
             holder->AddComponent<GameScene>();
         }},
        {"that object switched on", [&] { holder->SetActive(true); }},
        {"that controller destroyed", [&] {
             engine::Object::Destroy(holder);
             Frames(1);
         }},
        {"asked again after the destruction", [] {}},
        {"a fresh battle", [] { GameRoot::Current().BeginBattle(); }},
        {"a controller made again", [] { engine::GameObject::Create("GameScene")->AddComponent<GameScene>(); }},
    };
    for (const Move& m : moves) {
        m.act();
        EXPECT_EQ(GameScene::Instance(), searched()) << m.what;
    }
    EXPECT_NE(GameScene::Instance(), nullptr);
}

TEST_F(BattleSceneController, TheFirstLethalHitIsSoftenedByTheGatesShield) {
    struct Case { int life; std::vector<int> hits; int lifeAfter; bool over; };
    const std::vector<Case> cases{
        {1, {1}, 1, false},      // one life gained first, so a hit of one is survived
        {1, {2}, 0, true},       // a bigger hit still ends the battle
        {1, {1, 1}, 0, true},    // a second lethal hit during the shield's cooldown is not softened
        {5, {1}, 4, false},      // not lethal: the shield stays ready
    };
    Start(10);
    for (const Case& c : cases) {
        game->life = c.life;
        game->gameState = GameControl::GameState::Playing;
        scene->mainBaseClearCooldown = 0;
        for (int hit : c.hits) GameControl::LostLife(hit);
        EXPECT_EQ(GameControl::GetLife(), c.lifeAfter) << "life " << c.life << ", " << c.hits.size() << " hits";
        EXPECT_EQ(GameControl::IsGameOver(), c.over) << "life " << c.life;
    }
}

TEST_F(BattleSceneController, ALethalHitSlowsTheBattleForThreeRealSecondsThenItsScaleReturns) {
    Start(1);
    engine::TimeScaleArbiter::SetBaseScale(2);  // fast-forward
    GameControl::LostLife(1);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameScene::SlowMotionScale);
    EXPECT_TRUE(GameControl::Battle().IsSlowing);
    EXPECT_FALSE(scene->ShieldReady());
    RealSeconds(3.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    EXPECT_FALSE(GameControl::Battle().IsSlowing);
}

TEST_F(BattleSceneController, TheIdleTipComesEveryTenSecondsWithoutATapDamage) {
    Start(10);
    // The battle's tip manager, holding one tip the idle event arms (never due within the test); it is put back
    // to idle after each event, so its state tells whether the event came since.
    auto* tips = engine::GameObject::Create("Tips")->AddComponent<GameTipManager>();
    GameTipRecord row;
    row.Id = GameTipEnum::TapAttack;
    row.Enable = true;
    row.EventTriggerIn = GameTipTriggerEnum::OnUserStartIdle;
    row.EventTriggerOut = GameTipTriggerEnum::OnClickButton;
    row.TimePenaltyFromTrigger = 1000;
    auto rearm = [&] { tips->allTips = {GameTip{GameTip::TipState::Idle, row, -1}}; };
    auto raised = [&] { return tips->allTips[0].State == GameTip::TipState::Wait; };
    rearm();
    RealSeconds(9.9f);
    EXPECT_FALSE(raised());
    RealSeconds(0.3f);
    EXPECT_TRUE(raised()) << "ten seconds without a tap damage";
    rearm();
    RealSeconds(9.7f);
    EXPECT_FALSE(raised());
    RealSeconds(0.3f);
    EXPECT_TRUE(raised()) << "and again every ten seconds";
    rearm();
    RealSeconds(9);
    scene->OnTapDamage();
    RealSeconds(9);
    EXPECT_FALSE(raised()) << "a tap damage starts the ten seconds again";
    RealSeconds(1.2f);
    EXPECT_TRUE(raised());
}

TEST_F(BattleSceneController, ALostLifeHitsTheGateAndShakesItsShield) {
    Start(10);
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<Dravik::UnitMainBase>();
    gate->Obj_Shield = engine::GameObject::Create("Shield");
    engine::GameObject* control = engine::GameObject::Create("QuorGameControl");
    control->SetActive(false);
    control->AddComponent<Dravik::QuorGameControl>()->MainBase = gate;
    engine::Transform* shield = gate->Obj_Shield->transform();
    GameControl::LostLife(1);
    float most = 0;
    for (int i = 0; i < 25; ++i) {
        engine::Engine::Frame(0.02f);
        most = std::max(most, std::fabs(shield->localScale().x - 1));
    }
    EXPECT_GT(most, 0.01f);
    RealSeconds(1);
    EXPECT_FLOAT_EQ(shield->localScale().x, 1);
    EXPECT_EQ(GameControl::GetLife(), 9);
}

TEST_F(BattleSceneController, TheUltimateCoolsOnlyWhilePlayingAndTapsShortenIt) {
    Start(10);
    const float cooldown = scene->ultimateRc.Cooldown;
    ASSERT_GT(cooldown, 1.0f);
    int finished = 0;
    auto token = GameScene::OnUltimateFinishCooldown().Subscribe([&] { ++finished; });

    // Before the first wave (the warm-up) and while paused, the cooldown stands still.
    game->gameState = GameControl::GameState::Init;
    scene->abilityUltimateCooldownCurrent = cooldown;
    Frames(50);
    EXPECT_FLOAT_EQ(scene->abilityUltimateCooldownCurrent, cooldown);
    game->gameState = GameControl::GameState::Playing;
    GameControl::PauseGame();
    Frames(50);
    EXPECT_FLOAT_EQ(scene->abilityUltimateCooldownCurrent, cooldown);
    GameControl::UnpauseGame();

    // Warm-up end restarts the full table cooldown; a second of play takes a second off.
    scene->OnWarmUpEnd();
    Frames(50);
    EXPECT_NEAR(scene->abilityUltimateCooldownCurrent, cooldown - 1.0f, 0.03f);

    // A tap that brings it to zero announces it at once, and the next frame does not again.
    const float tap = GameConfigTable::TapDamageReduceCooldownUltimate();
    ASSERT_GT(tap, 0);
    scene->abilityUltimateCooldownCurrent = tap * 0.5f;
    scene->OnTapDamage();
    EXPECT_TRUE(scene->UltimateReady());
    EXPECT_EQ(finished, 1);
    Frames(5);
    EXPECT_EQ(finished, 1);

    // A tap while ready changes nothing; a ready ultimate casts at once and cools again.
    scene->OnTapDamage();
    EXPECT_EQ(finished, 1);
    scene->OnClickUltimate();
    EXPECT_FLOAT_EQ(scene->abilityUltimateCooldownCurrent, cooldown);
    EXPECT_FALSE(GameControl::IsGamePaused()) << "a ready cast opens no confirm box";
    GameScene::OnUltimateFinishCooldown().Unsubscribe(token);
}

// The gems or the video buy the rest of the ultimate's cooldown: its booster fires again while it still cools.
TEST_F(BattleSceneController, TheUltimatesEarlyCastFiresItsBoosterWhileItStillCools) {
    Start(10);
    const int32_t index = Dravik::AbilityManager::GetAbilityIndex(scene->ultimateRc.Id);
    Dravik::Ability* ult = Dravik::AbilityManager::GetAbility(index);
    ASSERT_NE(ult, nullptr);
    scene->StartUltimate();
    EXPECT_EQ(ult->useCount, 1);
    Frames(10);
    ASSERT_TRUE(ult->OnCooldown());
    ASSERT_FALSE(scene->UltimateReady());
    scene->StartUltimate();
    EXPECT_EQ(ult->useCount, 2);
    EXPECT_FLOAT_EQ(ult->currentCD, ult->GetCooldown());
    EXPECT_FLOAT_EQ(scene->abilityUltimateCooldownCurrent, ult->GetCooldown());

    // The gate's shield fires its own booster, cooling by the booster's cooldown.
    Dravik::Ability* clear =
        Dravik::AbilityManager::GetAbility(Dravik::AbilityManager::GetAbilityIndex(scene->mainBaseClearRecord.Id));
    ASSERT_NE(clear, nullptr);
    scene->ActiveMainBaseClear();
    EXPECT_EQ(clear->useCount, 1);
    EXPECT_FLOAT_EQ(scene->mainBaseClearCooldown, clear->GetCooldown());
}

TEST_F(BattleSceneController, TwoLiftingPopupsKeepTheCurrencyBarLiftedUntilBothClose) {
    Start(10);
    scene->ShowGpInPopup();
    scene->ShowGpInPopup();
    scene->HideGpInPopup();
    EXPECT_EQ(scene->showTopMenuCount, 1);
    scene->HideGpInPopup();
    EXPECT_EQ(scene->showTopMenuCount, 0);
}

TEST_F(BattleSceneController, CollectingDropsReportsOncePerIconKept) {
    GameScene::RegisterTemplates();
    Start(10);
    auto* layer = engine::GameObject::Create("Effects")->AddComponent<engine::RectTransform>();
    layer->size = {1366, 768};
    scene->rct_EffParent = layer;
    struct Case { int icons; int reports; };
    for (auto [icons, reports] : std::vector<Case>{{0, 0}, {3, 3}, {1, 1}}) {
        for (int i = 0; i < icons; ++i) EXPECT_NE(scene->DropItem(ItemID::Coin, {0, 0, 0}, {1, 0, 1}), nullptr);
        int done = 0;
        scene->CollectDropItem([&] { ++done; });
        EXPECT_TRUE(scene->dropItemList.empty()) << "emptied at once";
        Frames(200);
        EXPECT_EQ(done, reports) << icons << " icons";
    }
}

}  // namespace
}  // namespace Tarvel
