// The heads-up display on a real campaign battle opened through the scene manager, pressed by object paths.
#include "game/battle_ui/BattleHud.h"

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/UICountdown.h"
#include "game/battle_ui/UIHUD.h"
#include "game/battle_ui/UIHUDButton.h"
#include "game/battle_ui/WaveProgress.h"
#include "game/menus/MenuUi.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

class BattleHudTest : public BattleWorldFixture {
protected:
    void SetUp() override {
        BattleWorldFixture::SetUp();
        BattleWorld::onBuilt = [](engine::Scene& scene) {
            engine::GameObject* canvas =
                Tarvel::MenuUi::Node(nullptr, "BattleCanvas", {0, 0}, Tarvel::MenuUi::ScreenSize, &scene);
            canvas->AddComponent<engine::Canvas>();
            Tarvel::BattleHud::Build(canvas);
        };
        UICountdown::playSound = [](const std::string&) {};
    }
    void TearDown() override {
        UICountdown::playSound = nullptr;
        Tarvel::UIHUDButton::battle = {};
        BattleWorldFixture::TearDown();
    }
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
    Dravik::onNewWaveE.Subscribe([&](int) { waves.push_back(engine::Time::time()); });
    QuorGameControl::Instance()->WarmupEndAction.Subscribe([&] { ++warmupEnds; });
    Frames(3);
    ASSERT_TRUE(Shown("ButtonStart")) << "shown at the warm-up";
    EXPECT_TRUE(Shown("ButtonSpawn")) << "the gate's call-wave button";
    const int count = SpawnManager::GetTotalWaveCount();
    ASSERT_GT(count, 0);
    EXPECT_EQ(Tarvel::BattleHud::lastWaveProgress->txtWaveProgress->text, "Level 1 - Wave 0/" + std::to_string(count));
    EXPECT_EQ(Tarvel::BattleHud::lastHud->lifeItem.lbMain->text, std::to_string(GameControl::GetLife()));

    const double start = engine::Time::time();
    ASSERT_EQ(engine::EventSystem::Press("BattleCanvas/HUD/ButtonStart"), engine::PressResult::Pressed);
    EXPECT_FALSE(Shown("ButtonStart"));
    RunFor(3.2f, [&] { return !waves.empty(); });
    EXPECT_TRUE(waves.empty());
    EXPECT_EQ(warmupEnds, 0);
    RunFor(1, [&] { return !waves.empty(); });
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_NEAR(waves[0] - start, 3.3, 0.1);
    EXPECT_EQ(warmupEnds, 1);
    EXPECT_TRUE(GameControl::IsGamePlaying());
    EXPECT_FALSE(Shown("ButtonSpawn")) << "a new wave hides the call-wave buttons";
    EXPECT_EQ(Tarvel::BattleHud::lastWaveProgress->txtWaveProgress->text, "Level 1 - Wave 1/" + std::to_string(count));
}

}  // namespace
}  // namespace Dravik
