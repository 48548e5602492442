// The tutorial runner as the game wires it: it hears the battle's signals in every battle, not only the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "game/combat/Dravik.h"
#include "game/composition/Composition.h"
#include "game/data/GameRoot.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/FreshGame.h"

namespace Tarvel {
namespace {

// A step as a pair of triggers and nothing else, so a step in these tests can finish on its
// TriggerOut signal alone.
TutorialStep Waiting(TutorialEventType in, TutorialEventType out) {
    TutorialStep s;
    s.TriggerIn = in;
    s.TriggerOut = out;
    return s;
}

class TutorialWiring : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolderPath("tarvel-tutorial-wiring");
        StartFreshGame(root);
    }
    void TearDown() override { EndFreshGame(root); }
    std::filesystem::path root;
};

// The three steps are spread over two battles: the first battle finishes the wave step and the
// gold step, which leaves the last wave step for the second. If signals were connected for the
// first battle only, that last step would stay current and the final expectations would fail.
TEST_F(TutorialWiring, TheRunnerHearsTheBattleSignalsOfEachBattleItPlaysIn) {
    Composition::Assemble(BattleInterface::Hidden);
    TutorialObject two;
    two.TutType = TutorialType::BuildTower;
    // One step per battle: each finishes on a new wave of its own battle.
    two.Steps = {Waiting(TutorialEventType::None, TutorialEventType::OnNewWave),
                 Waiting(TutorialEventType::None, TutorialEventType::OnGoldReach100),
                 Waiting(TutorialEventType::None, TutorialEventType::OnNewWave)};
    TutorialManager* manager = TutorialManager::Create({two});
    manager->OnLoadSplashDone();
    manager->PlayNextTutorial();
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle == 0 ? "first battle" : "second battle");
        // Wiring is done anew for each battle that BeginBattle returns, and before any signal is
        // raised, since the runner has to hear the signals of this battle.
        Composition::WireBattle(GameRoot::Current().BeginBattle());
        ASSERT_NE(manager->currentStep(), nullptr);
        if (battle == 0) {
            Dravik::Dravik::OnNewWave(0);
            ASSERT_NE(manager->currentStep(), nullptr);
            EXPECT_EQ(manager->currentStep()->TriggerOut, TutorialEventType::OnGoldReach100);
            // 150 lies past the 100 that the current step waits for, so this one change has to
            // finish it; otherwise the wave of the second battle would meet the wrong step.
            Dravik::Dravik::OnRscChanged({150});
        } else {
            Dravik::Dravik::OnNewWave(0);
        }
    }
    EXPECT_FALSE(TutorialManager::IsPlaying()) << "the second battle's wave finished the last step";
    EXPECT_EQ(manager->data().FinishedTutorialIdx, std::vector<TutorialType>{TutorialType::BuildTower});
}

}  // namespace
}  // namespace Tarvel
