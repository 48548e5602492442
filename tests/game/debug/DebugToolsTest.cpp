// The debug page's tutorial replay, the playground's table checks, and the demo levels reached from the page.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/Tables.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/Demo_Menu.h"
#include "game/debug/PlaygroundTest.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using E = TutorialEventType;

class DebugTools : public MenuFixture {
protected:
    // Both halves of the Tab press are queued before any frame runs. The two frames then let the
    // page take the key and build its buttons, which a press by path needs to find.
    void OpenPage() {
        engine::Input::QueueKeyDown(engine::KeyCode::Tab);
        engine::Input::QueueKeyUp(engine::KeyCode::Tab);
        Frames(2);
    }
    // With no active scene this gives an empty name, so a comparison with a scene name fails as a
    // test instead of reading through a null pointer.
    static std::string Active() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
};

// The two steps differ in nothing but TriggerOut, the event that ends a step, so a test can tell
// which step is current by reading that one field.
TutorialObject TwoSteps(TutorialType type, E first, E second) {
    TutorialObject t;
    t.TutType = type;
    TutorialStep a, b;
    a.TriggerOut = first;
    b.TriggerOut = second;
    t.Steps = {a, b};
    return t;
}

// The replay drops whatever tutorial is half way and plays the chosen one from its first step; with no runner it
// does nothing.
TEST_F(DebugTools, PlayTutorialByIdReplaysTheChosenTutorialFromItsStartOverTheOneHalfWay) {
    // The choice is set while no manager exists yet. The call must come back with nothing playing,
    // and the choice stays in the options for the second call further down.
    DebugOptions::Current().TutorialToPlay = TutorialType::UpgradeTower;
    DebugOptions::Current().PlayTutorialById();
    EXPECT_FALSE(TutorialManager::IsPlaying()) << "no runner, nothing to replay";

    StartPlayer();
    // The four steps wait for four different events, so the current step's TriggerOut alone tells
    // both the tutorial and the step.
    TutorialManager* manager = TutorialManager::Create({TwoSteps(TutorialType::BuildTower, E::OnSellTower, E::OnNewWave),
                                                        TwoSteps(TutorialType::UpgradeTower, E::OnBossKilled, E::OnPlayNext)});
    manager->OnLoadSplashDone();
    manager->PlayTutorial(TutorialType::BuildTower);
    // OnSellTower ends the first BuildTower step and leaves the tutorial at its second. A replay
    // that merely carried on from the same step index would then show up as OnPlayNext instead of
    // OnBossKilled.
    TutorialManager::Raise(E::OnSellTower);
    ASSERT_EQ(manager->currentStep()->TriggerOut, E::OnNewWave) << "half way through the first tutorial";

    // TutorialToPlay still holds UpgradeTower from the start of the test, while BuildTower is the
    // one playing, so this call has to replace a running tutorial.
    DebugOptions::Current().PlayTutorialById();
    ASSERT_TRUE(manager->currentTutorial());
    EXPECT_EQ(manager->currentTutorial()->TutType, TutorialType::UpgradeTower);
    EXPECT_EQ(manager->currentStep()->TriggerOut, E::OnBossKilled) << "from its first step";
    // Raising the event shows that the replayed tutorial listens to the game, and was not just put
    // in place as the current one.
    TutorialManager::Raise(E::OnBossKilled);
    EXPECT_EQ(manager->currentStep()->TriggerOut, E::OnPlayNext) << "and it goes on with the game's events";
}

TEST_F(DebugTools, ThePlaygroundReadsRandomRowsOfThePackagedTowerAndEffectTables) {
    // The rows are drawn at random, so no single row can be expected. The ids and names of the
    // loaded tables are collected first, and each drawn row is then looked up among them.
    std::set<int32_t> towerIds;
    for (const TowerRecord& r : Tables::Instance().Tower().items) towerIds.insert(int32_t(r.Id));
    std::set<std::string> effectNames;
    for (const EffectRecord& r : Tables::Instance().Effect().items) effectNames.insert(r.DisplayName);
    ASSERT_FALSE(towerIds.empty());
    ASSERT_FALSE(effectNames.empty());
    // Five draws give a bad pick more chances to show. The optional is asserted before its fields
    // are read, since reading an empty one is undefined.
    for (int i = 0; i < 5; ++i) {
        const std::optional<TowerRecord> tower = PlaygroundTest::ReadFileTower();
        ASSERT_TRUE(tower);
        EXPECT_TRUE(towerIds.count(int32_t(tower->Id))) << int32_t(tower->Id);
        const std::optional<EffectRecord> effect = PlaygroundTest::ReadFileEffect();
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effectNames.count(effect->DisplayName)) << effect->DisplayName;
    }
}

// The wave count is the level's own, read from its wave file with no battle running; a level the map table does
// not hold reports none.
TEST_F(DebugTools, ShowLevelStatsCountsTheLevelsOwnWavesWithNoBattleRunning) {
    // The known levels are 0, 9 and 89, and the unknown ones lie on both sides of the range: one
    // below zero and one far above it.
    const struct {
        int32_t level;
        bool    known;
    } cases[] = {{0, true}, {9, true}, {89, true}, {-1, false}, {100000, false}};
    for (const auto& c : cases) {
        const int32_t waves = PlaygroundTest::ShowLevelStats(c.level);
        if (c.known) {
            // The count must be above zero as well as equal to the spawner table's, because two
            // empty tables would also agree with each other.
            EXPECT_GT(waves, 0) << "level " << c.level;
            EXPECT_EQ(waves, Tables::GetSpawnerTable(c.level).GetTotalWave()) << "level " << c.level;
        } else {
            // An unknown level answers -1 and not 0, so a caller can tell it from a level that has
            // no waves.
            EXPECT_EQ(waves, -1) << "level " << c.level;
        }
    }
}

// From the debug page to the demo menu, a demo level by its button, and back.
TEST_F(DebugTools, TheDemoMenuOpensEachDemoLevelWhichLeadsBackToIt) {
    StartPlayer();
    // A loaded scene is looked at after some frames have run, so every change of scene in this
    // test is followed by a call to Frames.
    engine::SceneManager::LoadScene("MenuScene");
    Frames(3);
    OpenPage();
    // These checks are asserts because each step presses a button of the scene the step before it
    // opened. Going on after a failure would only add misleading errors.
    ASSERT_EQ(engine::EventSystem::Press("DebugCanvas/Page/Box/BtnDemo_Menu"), engine::PressResult::Pressed);
    Frames(2);
    ASSERT_EQ(Active(), Demo_Menu::MenuSceneName);
    const std::vector<Demo_Menu::LvlInfo> levels = Demo_Menu::DemoLevels();
    ASSERT_EQ(levels.size(), 4u);
    for (const Demo_Menu::LvlInfo& level : levels) {
        // lvlName serves twice: "Btn" plus the name is the button's object in the menu, and the
        // name alone is the scene it opens. A renamed level has to change in both places.
        ASSERT_EQ(engine::EventSystem::Press("DemoMenuCanvas/Btn" + level.lvlName), engine::PressResult::Pressed);
        Frames(2);
        ASSERT_EQ(Active(), level.lvlName);
        auto* desp = engine::EventSystem::FindByPath("DemoCanvas/Description");
        ASSERT_TRUE(desp);
        EXPECT_EQ(desp->GetComponent<engine::Text>()->text, level.lvlDesp);
        // Each round has to end in the demo menu again, because the next round presses a button
        // that exists there.
        ASSERT_EQ(engine::EventSystem::Press("DemoCanvas/BtnBack"), engine::PressResult::Pressed);
        Frames(2);
        ASSERT_EQ(Active(), Demo_Menu::MenuSceneName);
    }
    ASSERT_EQ(engine::EventSystem::Press("DemoMenuCanvas/BtnLeave"), engine::PressResult::Pressed);
    Frames(2);
    EXPECT_EQ(Active(), "MenuScene");
}

// Pointing at a button shows its level's description and its preview alone; leaving clears both; an object that
// is not one of the buttons counts as the first.
TEST_F(DebugTools, PointingAtADemoButtonShowsItsDescriptionAndPreview) {
    engine::SceneManager::LoadScene(Demo_Menu::MenuSceneName);
    Frames(2);
    Demo_Menu* menu = engine::GameObject::FindObjectOfType<Demo_Menu>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->buttonList.size(), 4u);
    EXPECT_EQ(menu->lbTooltip->text, "");
    EXPECT_FALSE(menu->imgPreview->activeSelf());
    // The third case passes the menu's own object, which is none of the buttons, and expects index
    // 0. It comes after 2 and 3, so index 0 can't be just what was left from the start.
    const struct {
        engine::GameObject* pointed;
        size_t              shown;
    } cases[] = {{menu->buttonList[2].rootObj.get(), 2}, {menu->buttonList[3].rootObj.get(), 3},
                 {menu->gameObject(), 0}};
    for (const auto& c : cases) {
        menu->OnHoverButton(c.pointed);
        EXPECT_EQ(menu->lbTooltip->text, menu->levelInfoList[c.shown].lvlDesp);
        EXPECT_TRUE(menu->imgPreview->activeSelf());
        // Every preview is checked, not just the expected one, so a preview left on by the case
        // before would fail here.
        for (size_t i = 0; i < menu->previewImgList.size(); ++i)
            EXPECT_EQ(menu->previewImgList[i]->activeSelf(), i == c.shown) << "preview " << i;
        menu->OnExitButton(c.pointed);
        EXPECT_EQ(menu->lbTooltip->text, "");
        EXPECT_FALSE(menu->imgPreview->activeSelf());
    }
}

}  // namespace
}  // namespace Tarvel
