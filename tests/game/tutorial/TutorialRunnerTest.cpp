// The tutorial runner on small authored tutorials, with the game's side a double: the step machine driven by
// events, the gold and life signals, progress saved per tutorial type, the skip, the near-pause of a step, the
// first-win rewards, and the overlays a step shows (the focus and its one-shot tap, the dialogue's lines).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameRoot.h"
#include "game/tutorial/TutorialGame.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/UITutorialDialogue.h"
#include "game/tutorial/UITutorialFocus.h"

namespace Tarvel {
namespace {

using E = TutorialEventType;

// Stands in for the game and records what the runner asks of it. Progress is kept in memory, so a
// test can prepare it before the start and read it afterwards. The level starts at -100, a value
// no tutorial here uses, so a level that was never set stands out.
struct GameDouble : TutorialGame {
    std::optional<TutorialData> stored;
    int saves = 0;
    int level = -100;
    std::map<TutorialCondition, bool> holds;
    std::vector<E> acts;
    int skippedInBattle = 0;
    // An empty optional means there is no saved record, which is the state of a first start.
    std::optional<TutorialData> ReadProgress() override { return stored; }
    bool SaveProgress(const TutorialData& d) override {
        stored = d;
        ++saves;
        return true;
    }
    void SetTutorialLevel(int l) override { level = l; }
    bool IsSkipTutorialEnabled() override { return true; }
    // A condition that a test does not list holds. Asking count first keeps the lookup from adding
    // an entry for it.
    bool CheckCondition(TutorialCondition c) override { return holds.count(c) ? holds[c] : true; }
    void Act(E e, engine::GameObject*) override { acts.push_back(e); }
    void RaiseGateLife(int) override {}
    void SkipInBattle() override { ++skippedInBattle; }
    // No element is found for any type, so the steps in these tests run without a focus target
    // unless a test calls the focus itself.
    engine::GameObject* Locate(TutorialElementType) override { return nullptr; }
    void PlaySound(const std::string&) override {}
    void ReportStep(const std::string&) override {}
};

TutorialStep Step(E in, E out) {
    TutorialStep s;
    s.TriggerIn = in;
    s.TriggerOut = out;
    return s;
}

TutorialObject Tutorial(TutorialType type, std::vector<TutorialStep> steps, int level = 0) {
    TutorialObject t;
    t.TutType = type;
    t.LevelIdxToPlay = level;
    t.Steps = std::move(steps);
    return t;
}

class TutorialRunner : public ::testing::Test {
protected:
    // The double is a member wired by reference, so the scope must let go of it in TearDown before
    // the fixture is destroyed.
    void SetUp() override {
        engine::Engine::Reset();
        GameScope().Wire<TutorialGame>(game);
    }
    void TearDown() override {
        GameScope().Unwire<TutorialGame>();
        engine::Engine::Reset();
    }
    // The subscription comes after OnLoadSplashDone, so heard holds only what is raised from then
    // on. It is not emptied here, so a test that starts twice clears it itself.
    TutorialManager* Start(std::vector<TutorialObject> tutorials) {
        manager = TutorialManager::Create(std::move(tutorials));
        manager->OnLoadSplashDone();
        manager->OnTutorialEvent.Subscribe([this](E e) { heard.push_back(e); });
        return manager;
    }
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
    }
    // The index of the current step in the playing tutorial's list, -1 without one.
    int Current() const {
        const TutorialStep* s = manager->currentStep();
        const TutorialObject* t = manager->currentTutorial();
        if (!s || !t) return -1;
        // Steps are matched by their contents, not by address. Two steps alike in all four fields
        // would both give the lower index, so the lists in these tests keep their steps distinct.
        for (size_t i = 0; i < t->Steps.size(); ++i)
            if (t->Steps[i].TriggerIn == s->TriggerIn && t->Steps[i].TriggerOut == s->TriggerOut &&
                t->Steps[i].DialogueToShow == s->DialogueToShow && t->Steps[i].Conditions == s->Conditions)
                return int(i);
        // A current step that matches nothing in the list gives -2, so it cannot be taken for a
        // finished tutorial, which is -1.
        return -2;
    }
    GameDouble game;
    TutorialManager* manager = nullptr;
    std::vector<E> heard;
};

// The step machine, one event after another: which step is current after each event, and whether it started.
TEST_F(TutorialRunner, StepsStartAndFinishOnTheirEventsAndConditionalStepsAreDroppedExceptTheLast) {
    struct Case {
        const char* name;
        std::vector<TutorialStep> steps;
        std::vector<E> events;
        int current;  // after the events; -1: the tutorial finished
        bool started;
    };
    // This step should play only if its condition holds, and the double is told that it does not.
    TutorialStep upgradeIfAffordable = Step(E::OnNewWave, E::OnSellTower);
    upgradeIfAffordable.IsStartCondition = true;
    upgradeIfAffordable.Conditions = {TutorialCondition::CanUpgradeLevel};
    game.holds[TutorialCondition::CanUpgradeLevel] = false;
    // In the fourth case OnSellTower ends step 0, step 1 fails its condition and is dropped, and
    // step 2 is current and already started, although its own trigger OnBossKilled never came. In
    // the fifth case the same conditional step is the last one: it is taken in spite of the failed
    // condition, but it still waits for OnNewWave, so it is not started.
    const std::vector<Case> cases = {
        {"a step waits for its trigger",
         {Step(E::OnNewWave, E::OnSellTower), Step(E::None, E::OnBossKilled)},
         {E::OnGoldReach100},
         0,
         false},
        {"in == out starts and finishes at once",
         {Step(E::OnNewWave, E::OnNewWave), Step(E::OnBossKilled, E::OnPlayNext)},
         {E::OnNewWave},
         1,
         false},
        {"an out event finishes a step that never started",
         {Step(E::OnNewWave, E::OnSellTower), Step(E::OnBossKilled, E::OnPlayNext)},
         {E::OnSellTower},
         1,
         false},
        {"a failing conditional step is dropped and the next plays at once",
         {Step(E::None, E::OnSellTower), upgradeIfAffordable, Step(E::OnBossKilled, E::OnPlayNext),
          Step(E::None, E::OnFinishBattle)},
         {E::OnSellTower},
         2,
         true},
        {"the last step is taken without the test",
         {Step(E::None, E::OnSellTower), upgradeIfAffordable},
         {E::OnSellTower},
         1,
         false},
        {"the last step's out event finishes the tutorial",
         {Step(E::None, E::OnSellTower)},
         {E::OnSellTower},
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // Progress left by the case before would mark BuildTower as finished, and PlayNextTutorial
        // would have nothing to play.
        game.stored.reset();
        Start({Tutorial(TutorialType::BuildTower, c.steps)});
        manager->PlayNextTutorial();
        for (E e : c.events) TutorialManager::Raise(e);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(manager->stepStarted(), c.started);
        // While a step is current the tutorial counts as playing, whether or not that step has
        // started.
        EXPECT_EQ(TutorialManager::IsPlaying(), c.current != -1);
    }
}

TEST_F(TutorialRunner, ADialogueFirstStepWithoutFocusFinishesWhenItsLastLineIsDismissed) {
    // The step is given no triggers, so it starts by itself, and its end has to come from the
    // dialogue.
    TutorialStep talk;
    talk.Order = TutorialStepOrder::DialogueFirst;
    talk.DialogueToShow = {"One", "Two\\nlines"};
    Start({Tutorial(TutorialType::BuildTower, {talk, Step(E::OnNewWave, E::OnSellTower)})});
    manager->PlayNextTutorial();
    Frames(3);
    ASSERT_EQ(Current(), 0);
    EXPECT_EQ(manager->UIDialogue->shownText(), "One");
    EXPECT_TRUE(manager->UIDialogue->nextButtonShown());
    // The first press turns to the second line and leaves the step as it is. The second press is
    // on the last line, so it ends the dialogue and with it the step.
    engine::EventSystem::Press(manager->UIDialogue->btn_nextDialogue->gameObject());
    EXPECT_EQ(manager->UIDialogue->shownText(), "Two\nlines") << "backslash-n breaks the line";
    EXPECT_EQ(Current(), 0);
    engine::EventSystem::Press(manager->UIDialogue->btn_nextDialogue->gameObject());
    Frames(2);
    EXPECT_EQ(Current(), 1) << "OnClickButton finished it";
    EXPECT_TRUE(manager->UIDialogue->IsDialogueEnd);
}

TEST_F(TutorialRunner, GoldAndLifeRaiseTheirEventsOnlyWhenCrossingTheirMarks) {
    // The single step waits for an event that is not raised here, so the tutorial stays in play
    // and the runner goes on listening through all the reports.
    Start({Tutorial(TutorialType::BuildTower, {Step(E::OnBossKilled, E::OnPlayNext)})});
    manager->PlayNextTutorial();
    // Empties the list, sends one report and returns a copy of the events raised by it, so each
    // line below sees its own report only.
    auto raised = [&](auto signal) {
        heard.clear();
        signal();
        return heard;
    };
    EXPECT_EQ(raised([&] { manager->OnRscChanged({90}); }), std::vector<E>{});
    EXPECT_EQ(raised([&] { manager->OnRscChanged({160}); }), (std::vector<E>{E::OnGoldReach100, E::OnGoldReach150}));
    // Falling back to 100 raises nothing, but it moves the value the next report is compared with.
    // Since 100 already counts as reached, the following 160 crosses only the mark at 150.
    EXPECT_EQ(raised([&] { manager->OnRscChanged({100}); }), std::vector<E>{});
    EXPECT_EQ(raised([&] { manager->OnRscChanged({160}); }), std::vector<E>{E::OnGoldReach150}) << "100 -> 160";
    EXPECT_EQ(raised([&] { manager->OnLifeChanged(6); }), std::vector<E>{});
    // The event comes at exactly 5 when the life was 6 before, so 5 itself belongs to the low
    // side. From 5 to 3 nothing is crossed.
    EXPECT_EQ(raised([&] { manager->OnLifeChanged(5); }), std::vector<E>{E::OnHpFallBelow5});
    EXPECT_EQ(raised([&] { manager->OnLifeChanged(3); }), std::vector<E>{}) << "already below";
}

TEST_F(TutorialRunner, ProgressIsWrittenNewAtTheFirstStartAndPerFinishedTutorialAndTheNextUnfinishedOnePlays) {
    // Two assets share the type BuildTower. Progress is saved by type, so finishing the first
    // covers both: the level goes from 0 straight to 1, and the one at level 5 is not played.
    Start({Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnSellTower)}, 0),
           Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnBossKilled)}, 5),
           Tutorial(TutorialType::UpgradeTower, {Step(E::None, E::OnPlayNext)}, 1)});
    ASSERT_TRUE(game.stored);
    EXPECT_EQ(game.saves, 1) << "the first start writes an empty record";
    EXPECT_TRUE(game.stored->FinishedTutorialIdx.empty());
    EXPECT_TRUE(manager->MustPlayTutorial());
    manager->PlayNextTutorial();
    EXPECT_EQ(game.level, 0) << "the first asset of the first type";
    // This one event finishes the tutorial, saves its type and starts the next one, all before
    // Raise returns.
    TutorialManager::Raise(E::OnSellTower);
    EXPECT_EQ(game.stored->FinishedTutorialIdx, std::vector<TutorialType>{TutorialType::BuildTower});
    EXPECT_EQ(game.level, 1) << "finishing one plays the next unfinished type at once";
    TutorialManager::Raise(E::OnPlayNext);
    EXPECT_EQ(game.stored->FinishedTutorialIdx,
              (std::vector<TutorialType>{TutorialType::BuildTower, TutorialType::UpgradeTower}));
    EXPECT_FALSE(manager->MustPlayTutorial());
    EXPECT_FALSE(TutorialManager::IsPlaying());
    heard.clear();
    TutorialManager::Raise(E::OnNewWave);
    // A runner with nothing due unregisters, which spares the game from reporting to it for the
    // rest of the run.
    EXPECT_FALSE(manager->registered()) << "with nothing left to play the runner hears nothing";
}

TEST_F(TutorialRunner, AStartWithSavedProgressResumesAtTheFirstUnfinishedTutorial) {
    // An existing record has to be in place before Start, because progress is read during the
    // start.
    game.stored = TutorialData{};
    game.stored->FinishedTutorialIdx = {TutorialType::BuildTower};
    Start({Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnSellTower)}, 0),
           Tutorial(TutorialType::UpgradeTower, {Step(E::None, E::OnPlayNext)}, 1)});
    EXPECT_EQ(game.saves, 0) << "a readable record is kept";
    manager->PlayNextTutorial();
    ASSERT_TRUE(manager->currentTutorial());
    EXPECT_EQ(manager->currentTutorial()->TutType, TutorialType::UpgradeTower);
}

// The two ways out of a paused step are tried in turn. Both have to give the time scale back,
// since a hold left behind would keep the whole game slow.
TEST_F(TutorialRunner, APausingStepHoldsTheBattleNearlyStillUntilItFinishesOrTheTutorialIsSkipped) {
    TutorialStep hold = Step(E::None, E::OnSellTower);
    hold.IsPauseGame = true;
    // The skip comes last on purpose: the checks after the loop read the record it leaves.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "finished");
        engine::Engine::Reset();
        game.stored.reset();
        Start({Tutorial(TutorialType::BuildTower, {hold, Step(E::OnBossKilled, E::OnPlayNext)})});
        manager->PlayNextTutorial();
        Frames(2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), TutorialManager::PausedTimeScale);
        if (skip)
            manager->SkipTutorial();
        else
            TutorialManager::Raise(E::OnSellTower);
        // No frame is run in between, so the scale has to be back as soon as the step ends or the
        // skip returns.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
    EXPECT_TRUE(game.stored->Skipped);
    // A skip records the same list as finishing everything, so no tutorial is due afterwards; the
    // Skipped flag tells the two apart.
    EXPECT_EQ(game.stored->FinishedTutorialIdx, TutorialData::GetFinishData().FinishedTutorialIdx);
    EXPECT_FALSE(TutorialManager::IsPlaying());
}

// A step can raise one event when it starts and another when it finishes, and the game is asked to
// act on each. This one has no in trigger, so its first action runs within PlayNextTutorial.
TEST_F(TutorialRunner, StepsRaiseTheirEventsAndTheGameActionsRunOnThem) {
    TutorialStep tap = Step(E::None, E::OnClickButton);
    tap.EventFireWhenStart = E::OnRemovePreBuilt;
    tap.EventFireWhenFinish = E::OnClickTower;
    Start({Tutorial(TutorialType::BuildTower, {tap, Step(E::OnBossKilled, E::OnPlayNext)})});
    manager->PlayNextTutorial();
    EXPECT_EQ(game.acts, std::vector<E>{E::OnRemovePreBuilt});
    TutorialManager::Raise(E::OnClickButton);
    // The click that finished the step is not among the actions; only the events the step raised
    // itself are.
    EXPECT_EQ(game.acts, (std::vector<E>{E::OnRemovePreBuilt, E::OnClickTower}));
    EXPECT_EQ(Current(), 1);
}

TEST_F(TutorialRunner, ATutorialLevelsFirstWinRewardsAreItsOwnAndNoneBeyondTheTutorialLevels) {
    TutorialObject first = Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnSellTower)}, 0);
    first.Rewards = {ItemValue(ItemID::Coin, 1500)};
    // The level is given as -3 and its rewards are found under level 3, so the lookup goes by the
    // size of the number and not its sign.
    TutorialObject battle = Tutorial(TutorialType::UseBooster, {Step(E::None, E::OnSellTower)}, -3);
    battle.Rewards = {ItemValue(ItemID::Gem, 7)};
    Start({first, battle});
    struct Case {
        int level;
        bool has;
        int value;
    } cases[] = {{0, true, 1500}, {3, true, 7}, {2, false, 0}, {4, false, 0}};
    // Levels 2 and 4 lie on either side of a tutorial level and have to report no rewards, so a
    // range in place of an exact match would fail.
    for (const Case& c : cases) {
        std::vector<ItemValue> rewards;
        EXPECT_EQ(manager->GetTutorialRewards(c.level, rewards), c.has) << c.level;
        if (c.has) {
            // The size is asserted first because the next line reads the first element.
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0].value, c.value);
        }
    }
}

TEST_F(TutorialRunner, TheSkipButtonHidesFromTheFirstWaveAndASkipOutsideABattleOnlySaves) {
    Start({Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnSellTower)})});
    manager->PlayNextTutorial();
    EXPECT_TRUE(manager->skipShown());
    // The wave is reported to the manager directly; no battle scene is needed for the button to
    // hide.
    manager->OnNewWave();
    EXPECT_FALSE(manager->skipShown()) << "hidden from the first wave on";
    // Hiding the button does not disable the skip itself. Outside a battle it saves the progress
    // as skipped and does not call the game's in-battle skip.
    manager->SkipTutorial();
    EXPECT_EQ(game.skippedInBattle, 0) << "the active scene is no battle";
    EXPECT_TRUE(game.stored->Skipped);
    EXPECT_FALSE(manager->MustPlayTutorial());
}

TEST_F(TutorialRunner, ATutorialWhoseSceneIsLeftUnfinishedIsPutAsideAndPlaysAgainAtTheNextStart) {
    TutorialObject battle = Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnShowReward)});
    // Ties the tutorial to one scene. Loading that scene again leaves it playing, while loading
    // any other before its end puts it aside.
    battle.PlayFromSceneName = "GameScene";
    Start({battle});
    manager->PlayNextTutorial();
    manager->OnSceneLoaded("GameScene");
    EXPECT_TRUE(TutorialManager::IsPlaying()) << "its own scene (a restart loads it again)";
    manager->OnSceneLoaded("MenuScene");
    EXPECT_FALSE(TutorialManager::IsPlaying()) << "the menu behaves as outside a tutorial";
    EXPECT_TRUE(game.stored->FinishedTutorialIdx.empty()) << "not saved as finished";
    // Nothing was saved for the type, so it is still due and will be offered again.
    EXPECT_TRUE(manager->MustPlayTutorial());
}

// A tutorial played again after every tutorial was finished (the debug replay): it starts at its first step, the
// runner hears the game again until it is done, and a type with no tutorial plays nothing.
TEST_F(TutorialRunner, AFinishedTutorialPlayedAgainStartsAtItsFirstStepAndIsHeardToItsEnd) {
    // With both types already finished the manager starts unregistered, so the replay has to
    // register it again to hear anything.
    game.stored = TutorialData{};
    game.stored->FinishedTutorialIdx = {TutorialType::BuildTower, TutorialType::UpgradeTower};
    Start({Tutorial(TutorialType::BuildTower, {Step(E::None, E::OnSellTower), Step(E::None, E::OnPlayNext)}),
           Tutorial(TutorialType::UpgradeTower, {Step(E::None, E::OnBossKilled)})});
    ASSERT_FALSE(manager->registered()) << "nothing is due";

    manager->PlayTutorial(TutorialType::None);
    EXPECT_FALSE(TutorialManager::IsPlaying()) << "no tutorial of that type";

    manager->PlayTutorial(TutorialType::BuildTower);
    TutorialManager::Raise(E::OnSellTower);
    EXPECT_EQ(Current(), 1) << "the replay heard its first step's end";
    // The replay is dropped while at its second step. If the step position were kept, the next
    // play would go on from there and not from the first step.
    manager->ClearCurrent();
    manager->PlayTutorial(TutorialType::BuildTower);
    EXPECT_EQ(Current(), 0) << "cleared, it plays again from its first step";
    TutorialManager::Raise(E::OnSellTower);
    TutorialManager::Raise(E::OnPlayNext);
    EXPECT_FALSE(TutorialManager::IsPlaying());
    EXPECT_FALSE(manager->registered()) << "done again, the runner stops hearing the game";
    // Finishing a type that is already listed must leave the list as it was, in the same order.
    EXPECT_EQ(game.stored->FinishedTutorialIdx,
              (std::vector<TutorialType>{TutorialType::BuildTower, TutorialType::UpgradeTower}))
        << "finished once each, never listed twice";
}

// The overlays on an interface of their own.
class TutorialOverlays : public TutorialRunner {
protected:
    // Makes a clickable widget that covers the same area whatever its pivot. The canvas is made on
    // first use and shared by later widgets. The click counter is the caller's and has to live as
    // long as the widget can be tapped.
    engine::GameObject* Widget(engine::Vector2 centre, engine::Vector2 size, engine::Vector2 pivot, int* clicks) {
        if (!canvas) {
            canvas = engine::GameObject::Create("Ui");
            canvas->AddComponent<engine::RectTransform>()->size = {1366, 768};
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create("Widget");
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->size = size;
        rt->pivot = pivot;
        // The position of an element is that of its pivot, so the centre is shifted by the pivot's
        // distance from the middle. With centre 300, width 160 and pivot 0 the x is 300 - 80 =
        // 220; with pivot 0.5 nothing is added.
        go->transform()->SetLocalPosition(
            {centre.x + size.x * (pivot.x - 0.5f), centre.y + size.y * (pivot.y - 0.5f), 0});
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.Subscribe([clicks] { ++*clicks; });
        return go;
    }
    // Press and release are queued in separate frames, so the interface handles them one after the
    // other as a tap.
    void Tap(engine::Vector2 at) {
        engine::Input::QueuePointerDown(-1, at);
        Frames(1);
        engine::Input::QueuePointerUp(-1, at);
        Frames(1);
    }
    // Counts the clicks the tutorial heard, as opposed to those that reached the widget's own
    // button.
    int Clicks() const {
        int n = 0;
        for (E e : heard) n += e == E::OnClickButton;
        return n;
    }
    // Has to be set back to null after an engine reset within a test, because the object it points
    // to does not outlive the reset.
    engine::GameObject* canvas = nullptr;
};

// The hand (90 x 44) goes where its offset points but never over the hole: it is moved out to just beyond the
// hole's edge (6 apart), to the other side when the screen ends first; a hand with no offset stays on the centre.
TEST_F(TutorialOverlays, TheHoleIsCentredOnItsElementWhateverThePivotWithMarginAndOffsetAdded) {
    // Second case: the centre (950, 120) plus the offset gives (955, 115), and the margin is added
    // once to each side length, 100 + 20 and 40 + 10. The hand at 1015 would cover the hole, whose
    // edge is at 1015, so it goes to 1015 + 6 + 45 = 1066. Third case: on the right the hand would
    // reach past 1366, so it goes left, to 1300 - 6 - 45 = 1249.
    struct Case {
        engine::Rect bounds;
        engine::Vector2 margin, offset, hand;
        engine::Vector2 pos, size, handPos;
        bool mirrored;
    } cases[] = {
        {{100, 200, 200, 80}, {0, 0}, {0, 0}, {0, 0}, {200, 240}, {200, 80}, {200, 240}, true},
        {{900, 100, 100, 40}, {20, 10}, {5, -5}, {60, 0}, {955, 115}, {120, 50}, {1066, 115}, false},
        {{1300, 300, 60, 40}, {0, 0}, {0, 0}, {50, 0}, {1330, 320}, {60, 40}, {1249, 320}, false},
        {{600, 100, 100, 40}, {0, 0}, {0, 0}, {0, 20}, {650, 120}, {100, 40}, {650, 168}, true},
        {{100, 500, 100, 40}, {0, 0}, {0, 0}, {200, 0}, {150, 520}, {100, 40}, {350, 520}, true},
    };
    for (const Case& c : cases) {
        // The fourth case moves the hand vertically with half its height: 140 + 6 + 22 = 168. In
        // the fifth the hand at 350 begins at 305, clear of the hole's edge at 200, and stays. In
        // all of these the hand is mirrored when it ends left of the screen's middle, at 683.
        FocusPlacement p = UITutorialFocus::PlaceOnUi(c.bounds, c.margin, c.offset, c.hand);
        EXPECT_FLOAT_EQ(p.holePos.x, c.pos.x);
        EXPECT_FLOAT_EQ(p.holePos.y, c.pos.y);
        EXPECT_FLOAT_EQ(p.holeSize.x, c.size.x);
        EXPECT_FLOAT_EQ(p.holeSize.y, c.size.y);
        EXPECT_FLOAT_EQ(p.handPos.x, c.handPos.x);
        EXPECT_FLOAT_EQ(p.handPos.y, c.handPos.y);
        EXPECT_EQ(p.handMirrored, c.mirrored);
    }
    // A scene object: a square twice the larger side of its renderers' viewport box.
    FocusPlacement model = UITutorialFocus::PlaceOnModel({0.5f, 0.5f, 0.1f, 0.05f}, {0, 0}, {0, 0}, {0, 0});
    // The box is 0.1 of 1366 wide, or 136.6, and 0.05 of 768 high, or 38.4. The larger one is
    // doubled and used for both sides.
    EXPECT_FLOAT_EQ(model.holeSize.x, 2 * 136.6f);
    EXPECT_FLOAT_EQ(model.holeSize.y, 2 * 136.6f);
    EXPECT_FLOAT_EQ(model.holePos.x, 0.55f * 1366);
    EXPECT_FALSE(model.handMirrored);

    // The real element: a button pivoted at its left edge, zero margin.
    int clicks = 0;
    // With this pivot the button's own position is x 220, so a hole placed on the position and not
    // on the bounds would miss the expected 300.
    engine::GameObject* button = Widget({300, 400}, {160, 60}, {0, 0.5f}, &clicks);
    // An empty list of tutorials is enough: the manager still makes its focus and dialogue, which
    // can then be driven directly.
    Start({});
    manager->UIFocus->Focus(button, {0, 0}, {0, 0}, {0, 0}, false, false);
    engine::Rect hole = manager->UIFocus->holeRect();
    EXPECT_FLOAT_EQ(hole.center().x, 300);
    EXPECT_FLOAT_EQ(hole.center().y, 400);
}

TEST_F(TutorialOverlays, AFocusTakesOneTapThroughTheHoleOrOnTheHoleItselfWhenForced) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "through the hole");
        engine::Engine::Reset();
        // The reset took the old canvas away, so Widget has to make a new one for this pass.
        canvas = nullptr;
        heard.clear();
        int clicks = 0;
        engine::GameObject* button = Widget({683, 300}, {200, 80}, {0.5f, 0.5f}, &clicks);
        Start({});
        // No tutorial is playing to bring up the overlay canvas, so the test switches it on
        // itself.
        manager->UITutorialCanvas->SetActive(true);
        manager->UIFocus->Focus(button, {0, 0}, {0, 0}, {0, 0}, true, forced);
        EXPECT_FALSE(manager->UIFocus->IsFocusEnd) << "the hole shrinks first";
        // Twelve frames at a sixtieth of a second are 0.2 seconds, enough for the hole to finish
        // shrinking. The taps come after that, once the focus reports its end.
        Frames(12);
        ASSERT_TRUE(manager->UIFocus->IsFocusEnd);
        Tap({683, 300});
        EXPECT_EQ(Clicks(), 1);
        // Unforced, the first tap counts for the tutorial and for the button. Forced, the hole
        // itself takes the tap and the button hears nothing.
        EXPECT_EQ(clicks, forced ? 0 : 1) << "the element's own action runs only through the hole";
        Tap({683, 300});
        EXPECT_EQ(Clicks(), 1) << "the catcher took one tap only";
        // This point is outside the button, which covers x 583 to 783 and y 260 to 340, so the
        // counts below come from the two taps on it.
        Tap({100, 700});
        EXPECT_EQ(clicks, forced ? 0 : 2) << (forced ? "" : "the second tap reaches the element, uncaught");
    }
}

TEST_F(TutorialOverlays, TheDialogueShowsItsNextButtonOnlyToPageOnAndSaysWhenItHasNothingToShow) {
    Start({});
    // The last argument asks for the background. A single line has nothing to page to, so without
    // the background there is no button and the dialogue is not marked as ended; with it the
    // button is there to dismiss the line.
    manager->UIDialogue->StartDialogue({"Alone"}, {0, 0}, false);
    EXPECT_FALSE(manager->UIDialogue->nextButtonShown()) << "one line without background";
    EXPECT_FALSE(manager->UIDialogue->IsDialogueEnd) << "it stays until its step hides it";
    manager->UIDialogue->StartDialogue({"Alone"}, {0, 0}, true);
    EXPECT_TRUE(manager->UIDialogue->nextButtonShown());
    engine::LogCapture log;
    // With no lines there is no button press to wait for. The dialogue logs an error and marks
    // itself ended at once, so that a step waiting for its end is not stuck.
    manager->UIDialogue->StartDialogue({}, {0, 0}, true);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, UITutorialDialogue::NoLines));
    EXPECT_TRUE(manager->UIDialogue->IsDialogueEnd);
    // A missing element is reported in the log and the overlay stays hidden, so no hole or tap
    // catcher is put up around nothing.
    manager->UIFocus->Focus(nullptr, {0, 0}, {0, 0}, {0, 0}, true, false);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, UITutorialFocus::NullElement));
    EXPECT_FALSE(manager->UIFocus->shown());
}

}  // namespace
}  // namespace Tarvel
