// Plays the scripted input "menu-to-battle.txt" on the game's own scenes, headless, from an empty data folder:
// every tap goes through the pointer routing at its screen point, as a click in the window does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "game/data/Tables.h"
#include "game/menus/GameScenes.h"
#include "game/progress/ItemManager.h"
#include "game/startup/UserData.h"

namespace {

namespace fs = std::filesystem;

class MenuToBattle : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("tarvel-e2e-menu-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        engine::DataFolder::SetRoot(data);
        engine::Settings::Reload();
        engine::Engine::Reset();
        engine::Resources::ClearRoots();
        engine::Resources::AddRoot(TARVEL_RESOURCES_DIR);
        Tarvel::Tables::ResetForTests();
        engine::Templates::Clear();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::DataFolder::SetRoot({});
        fs::remove_all(data);
    }
    fs::path data;
};

std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

}  // namespace

TEST_F(MenuToBattle, TapsLeadFromTheSplashThroughTheWorldMapAndTheTowerSelectionIntoTheBattle) {
    engine::InputScript script = engine::InputScript::Load(std::string(TARVEL_E2E_INPUTS) + "/menu-to-battle.txt");
    ASSERT_TRUE(script.ok()) << script.error;
    Tarvel::GameScenes::Register();
    engine::SceneManager::LoadScene("SplashScene");
    const float dt = 1.0f / 60.0f;
    double clock = 0;
    bool quit = false;
    std::string reached;
    for (const engine::InputStep& step : script.steps) {
        while (clock + 1e-9 < step.time) {
            engine::Engine::Frame(dt);
            clock += dt;
        }
        switch (step.kind) {
            case engine::InputStepKind::Tap:
                engine::Input::QueuePointerDown(-1, step.from);
                engine::Input::QueuePointerUp(-1, step.from);
                break;
            case engine::InputStepKind::ExpectScene:
                ASSERT_EQ(ActiveScene(), step.text) << "line " << step.line;
                reached = step.text;
                break;
            case engine::InputStepKind::Quit: quit = true; break;
            default: FAIL() << "line " << step.line << ": this script uses taps, expectations and quit only";
        }
        if (quit) break;
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(reached, "GameScene");
    // The start spent 5 of the new player's tickets and saved them.
    auto* items = Tarvel::UserData::Instance()->itemManager.get();
    EXPECT_EQ(items->Item(Tarvel::ItemID::PlayTicket), 95);
}
