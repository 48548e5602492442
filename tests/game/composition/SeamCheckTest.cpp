// The real splash, menu and battle scenes, opened the way the game opens them, find every seam they need wired.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "game/battle/BattleScenes.h"
#include "game/composition/Composition.h"
#include "tests/game/FreshGame.h"
#include "tests/game/tutorial/TutorialPlayed.h"

namespace Tarvel {
namespace {

// Starts a fresh game in its own folder, assembles it and runs it frame by frame from the splash
// through the menu into a campaign level. Seams are checked two ways: each scene is asked by name
// for its missing ones, and a log sink gathers unwired errors over the whole run, judged once at
// the end.
class SeamCheck : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolderPath("tarvel-seams");
        StartFreshGame(root);
        MarkTutorialPlayed();  // the splash hands over to the menu
        // Set before Assemble, so errors logged during assembly count too. Nothing is passed on to
        // the previous sink.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error && text.find("is not wired") != std::string_view::npos)
                unwired.emplace_back(text);
        });
        Composition::Assemble();
    }
    void TearDown() override {
        EndFreshGame(root);
        // The sink's lambda holds this fixture, so it must be replaced before the fixture is
        // destroyed.
        engine::Log::SetSink(previousSink);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }

    std::filesystem::path root;
    engine::Log::Sink previousSink;
    std::vector<std::string> unwired;
};

TEST_F(SeamCheck, SplashMenuAndBattleFindEverySeamWired) {
    engine::SceneManager::LoadScene("SplashScene");
    Frames(5);
    EXPECT_EQ(Composition::MissingSeams("SplashScene"), std::vector<std::string>{});
    // Waits at most 600 frames, ten seconds of game time at 1/60 each; the assert below catches a
    // splash that never hands over.
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene()->name() != "MenuScene"; ++i) Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "MenuScene");
    EXPECT_EQ(Composition::MissingSeams("MenuScene"), std::vector<std::string>{});

    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
    EXPECT_EQ(Composition::MissingSeams("GameScene"), std::vector<std::string>{});
    EXPECT_EQ(unwired, std::vector<std::string>{}) << "a scene started with a seam unwired";
}

}  // namespace
}  // namespace Tarvel
