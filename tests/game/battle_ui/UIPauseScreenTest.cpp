/*
 * Puts the pause and game-over screens on the fixture's bare canvas and drives them through their
 * static Show and Hide, running frames by hand in between. The pause test follows the time scale
 * from a base speed to a halt and back, while the game-over test follows the message and the
 * object's active flag.
 */
#include "game/battle_ui/UIPauseScreen.h"

#include "engine/ui/EventSystem.h"
#include "game/battle_ui/UIGameOverScreen.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Dravik {
namespace {

using UIPauseScreenTest = UiFixture;

// The stock pause screen holds the battle still while shown; its resume gives back the speed that ran before.
TEST_F(UIPauseScreenTest, ShowPausesAndResumeGivesBackTheSpeed) {
    engine::GameObject* go = Element("Pause");
    for (const char* name : {"Resume", "Restart", "MainMenu"}) ButtonObject(name, true, go);
    auto* screen = go->AddComponent<UIPauseScreen>();
    // The button fields are filled once the component exists but before the first frame runs.
    screen->buttonResume.rootObj = go->transform()->Find("Resume")->gameObject();
    screen->buttonRestart.rootObj = go->transform()->Find("Restart")->gameObject();
    screen->buttonMainMenu.rootObj = go->transform()->Find("MainMenu")->gameObject();
    engine::Engine::Frame(0.02f);
    EXPECT_FALSE(go->activeSelf()) << "hidden from the start";
    engine::TimeScaleArbiter::SetBaseScale(2);
    UIPauseScreen::Show();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(screen->cachedTimeScale, 2);
    Run(0.3f);
    EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 1) << "the fade runs while paused";
    EXPECT_EQ(engine::EventSystem::Press("Canvas/Pause/Resume"), engine::PressResult::Pressed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    Run(0.3f);
    EXPECT_FALSE(go->activeSelf());
    // The press on Resume has already hidden the screen, so this call finds no pause left to give
    // back and speed 2 must survive it.
    UIPauseScreen::Hide();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2) << "hiding twice releases nothing more";
}

TEST_F(UIPauseScreenTest, TheGameOverScreenNamesTheResult) {
    engine::GameObject* go = Element("GameOver");
    auto* label = Element("Message", go)->AddComponent<engine::Text>();
    auto* screen = go->AddComponent<UIGameOverScreen>();
    screen->lbGameOverMsg = label;
    engine::Engine::Frame(0.02f);
    // Both literals decay to const char* inside std::pair, which gives the two entries the one
    // type a braced list needs.
    for (auto [won, text] : {std::pair{true, "Level Completed"}, std::pair{false, "Game Over"}}) {
        UIGameOverScreen::Show(won);
        EXPECT_EQ(label->text, text);
        EXPECT_TRUE(go->activeSelf());
        UIGameOverScreen::Hide();
        Run(0.3f);
        EXPECT_FALSE(go->activeSelf());
    }
}

}  // namespace
}  // namespace Dravik
