// The heads-up display on a real campaign battle opened through the scene manager, pressed by object paths.
#include "game/battle_ui/BattleHud.h"

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/CameraList.h"
#include "game/battle/Path.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/UICountdown.h"
#include "game/battle/BattleAssembly.h"
#include "game/battle_ui/UIHUD.h"
#include "game/data/GameRoot.h"
#include "game/battle_ui/UIHUDButton.h"
#include "game/battle_ui/WaveProgress.h"
#include "game/menus/MenuUi.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

// Builds the battle with the heads-up display alone over its world.
struct HudOnly : BattleAssembly {
    // Left empty on purpose, so the battle has no wiring beyond the world and the display added in
    // OnWorldBuilt.
    void WireBattle(Tarvel::RootScope&) override {}
    void OnWorldBuilt(engine::Scene& scene) override {
        // The name is part of the contract with the tests, whose object paths begin with
        // "BattleCanvas/HUD/". The node goes into the scene passed in, so it belongs to the battle
        // scene.
        engine::GameObject* canvas =
            Tarvel::MenuUi::Node(nullptr, "BattleCanvas", {0, 0}, Tarvel::MenuUi::ScreenSize, &scene);
        canvas->AddComponent<engine::Canvas>();
        Tarvel::BattleHud::Build(canvas);
    }
};

class BattleHudTest : public BattleWorldFixture {
protected:
    void SetUp() override {
        BattleWorldFixture::SetUp();
        // Has to follow the base SetUp and come before a level is opened, because opening the
        // level uses the assembly wired here.
        Tarvel::GameRoot::Current().Game().Wire<BattleAssembly>(std::make_unique<HudOnly>());
    }
    // False both for a missing object and for one hidden by itself or by a parent, so a misspelt
    // name also reads as hidden.
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::EventSystem::FindByPath(std::string("BattleCanvas/HUD/") + name);
        return go && go->activeInHierarchy();
    }
};

TEST_F(BattleHudTest, TheStartButtonOpensTheBattleAfterTheCountdown) {
    std::string error;
    ASSERT_TRUE(BattleScenes::OpenCampaignLevel(0, error)) << error;
    std::vector<double> waves;
    int warmupEnds = 0;
    // Stores the time of each wave, so the length of the countdown can be measured from the press.
    Dravik::onNewWaveE.Subscribe([&](int) { waves.push_back(engine::Time::time()); });
    QuorGameControl::Instance()->WarmupEndAction.Subscribe([&] { ++warmupEnds; });
    Frames(3);
    ASSERT_TRUE(Shown("ButtonStart")) << "shown at the warm-up";
    // The call-wave button stands where the waves come in, inside the screen.
    ASSERT_TRUE(Shown("ButtonSpawn"));
    ASSERT_FALSE(SpawnManager::GetInstance()->pathList.empty());
    Dravik::OnEnableSpawn();  // placed again now: the camera intro has moved the camera since the warm-up
    engine::Camera* cam = CameraList::Instance()->CameraGame.get();
    const engine::Vector3 vp = cam->WorldToViewportPoint(SpawnManager::GetInstance()->pathList[0]->GetFirstWP());
    const engine::Vector3 at = Tarvel::BattleHud::Last().buttons->buttonSpawn[0].rootT->localPosition();
    // The viewport position runs from 0 to 1 and is scaled to the 1366 by 768 screen, then kept 42
    // from each edge. A route that starts at 0.5 across gives 683, while one starting off the left
    // side gives 42. The height is limited to 42 through 726 in the same way.
    EXPECT_NEAR(at.x, std::clamp(vp.x * 1366, 42.0f, 1366 - 42.0f), 0.5f);
    EXPECT_NEAR(at.y, std::clamp(vp.y * 768, 42.0f, 768 - 42.0f), 0.5f);
    const int count = SpawnManager::GetTotalWaveCount();
    ASSERT_GT(count, 0);
    // Level index 0 is shown as "Level 1", and the wave count reads 0 until the first wave starts.
    EXPECT_EQ(Tarvel::BattleHud::Last().waveProgress->txtWaveProgress->text, "Level 1 - Wave 0/" + std::to_string(count));
    EXPECT_EQ(Tarvel::BattleHud::Last().hud->lifeItem.lbMain->text, std::to_string(GameControl::GetLife()));

    const double start = engine::Time::time();
    ASSERT_EQ(engine::EventSystem::Press("BattleCanvas/HUD/ButtonStart"), engine::PressResult::Pressed);
    EXPECT_FALSE(Shown("ButtonStart"));
    // The run stops early if a wave appears, so the next check would catch a countdown that is too
    // short. Together with the further second below, this brackets the first wave at about 3.3
    // seconds after the press.
    RunFor(3.2f, [&] { return !waves.empty(); });
    EXPECT_TRUE(waves.empty());
    EXPECT_EQ(warmupEnds, 0);
    RunFor(1, [&] { return !waves.empty(); });
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_NEAR(waves[0] - start, 3.3, 0.1);
    // The warm-up ends once, together with the first wave, and not at the press.
    EXPECT_EQ(warmupEnds, 1);
    EXPECT_TRUE(GameControl::IsGamePlaying());
    EXPECT_FALSE(Shown("ButtonSpawn")) << "a new wave hides the call-wave buttons";
    EXPECT_EQ(Tarvel::BattleHud::Last().waveProgress->txtWaveProgress->text, "Level 1 - Wave 1/" + std::to_string(count));
}

}  // namespace
}  // namespace Dravik
