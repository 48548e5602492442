/*
 * Drives the battle input with queued pointer events, one frame for each, and checks where every
 * press and release ends up: on the interface, in a waiting booster's shot, at the build menu or
 * in a drag. A booster is first selected, becomes pending on a later frame, and is fired by a
 * release over the field. The shot passes through the ability manager to a recording field, so the
 * tests can read which booster was fired. There is no build menu in the scene, and the log line
 * about its absence serves as proof that a press got that far.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/battle_ui/UIControl.h"
#include "game/data/GameRoot.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/BoosterField.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Tarvel {
namespace {

// The field as the boosters see it: every aim is valid at a fixed point; fired boosters are recorded.
struct RecordingField final : Dravik::BoosterField {
    std::vector<int32_t> fired;
    // Returns a valid target whatever the position, so a shot that fails to fire is down to the
    // input and not to the aim.
    Dravik::AbilityTargeting Aim(const Dravik::Ability&, engine::Vector3) override { return {true, {3, 0, 4}, false}; }
    void StartEffect(Dravik::AbilityManager&, Dravik::Ability& a, engine::Vector3) override { fired.push_back(a.instanceID); }
};

class BoosterTarget : public Dravik::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ButtonObject("BoosterButton");  // over the screen's centre
        control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
        // Off by default, so a press and release count as a plain tap; the drag test turns it on
        // for itself.
        control->IsUsingDragDropSwitch = false;
        // The tests read field.fired from the fixture's own member, so the scope has to work on
        // this very object.
        BattleScope().Wire<Dravik::BoosterField>(field);
        boosters = engine::GameObject::Create("Boosters")->AddComponent<Dravik::AbilityManager>();
        boosters->abilityList.assign(3, Dravik::Ability{});
        // A cost of 0 keeps price out of these tests, and Init(i) makes the instance ID equal to
        // the index, so firing booster 2 records a 2.
        for (int32_t i = 0; i < 3; ++i) {
            boosters->abilityList[size_t(i)].cost = 0;
            boosters->abilityList[size_t(i)].Init(i);
        }
        engine::Engine::Frame(0.02f);
    }
    // Down and Up use the same pointer ID, so a release ends the press before it, and each runs a
    // frame so that the event is handled before the next one is queued.
    static void Down(engine::Vector2 at) {
        engine::Input::QueuePointerDown(-1, at);
        engine::Engine::Frame(0.02f);
    }
    static void Up(engine::Vector2 at) {
        engine::Input::QueuePointerUp(-1, at);
        engine::Engine::Frame(0.02f);
    }
    static constexpr engine::Vector2 Button{683, 384};
    // Well away from the button at the centre, so a press here is not over the interface.
    static constexpr engine::Vector2 Field{200, 200};
    UIControl* control = nullptr;
    Dravik::AbilityManager* boosters = nullptr;
    RecordingField field;
};

TEST_F(BoosterTarget, TheButtonsOwnReleaseIsNotTheTargetAndTheNextTapOnTheFieldFires) {
    engine::LogCapture log;
    Down(Button);
    UIControl::SelectAbility(2);  // the booster button acts on the press
    Up(Button);
    EXPECT_EQ(UIControl::GetPendingAbilityIdx(), -1) << "not on the frame of the button's release";
    // The pending index is set one frame after the release. Otherwise the release of the button
    // itself would count as the shot.
    engine::Engine::Frame(0.02f);
    EXPECT_EQ(UIControl::GetPendingAbilityIdx(), 2);
    EXPECT_TRUE(UIControl::InTargetSelectionMode());

    // While a booster waits, a press on the field neither selects nor builds; its release fires the booster.
    Down(Field);
    EXPECT_FALSE(log.Contains("BuildMenu.Show"));
    Up(Field);
    EXPECT_EQ(UIControl::GetPendingAbilityIdx(), -1);
    EXPECT_EQ(field.fired, std::vector<int32_t>{2});
    EXPECT_EQ(boosters->abilityList[2].useCount, 1);
    EXPECT_FALSE(Dravik::AbilityManager::InTargetSelectionMode()) << "the aim marker goes with the shot";
}

// A tap on the interface leaves the waiting booster pending and unused. Clearing the selection
// must then end target selection in both UIControl and AbilityManager.
TEST_F(BoosterTarget, AReleaseAfterAFrameOverTheInterfaceDoesNotFire) {
    engine::LogCapture log;
    Down(Button);
    UIControl::SelectAbility(1);
    Up(Button);
    engine::Engine::Frame(0.02f);
    ASSERT_EQ(UIControl::GetPendingAbilityIdx(), 1);
    Down(Button);
    Up(Button);
    EXPECT_EQ(UIControl::GetPendingAbilityIdx(), 1);
    EXPECT_TRUE(field.fired.empty());
    EXPECT_EQ(boosters->abilityList[1].useCount, 0);
    UIControl::ClearSelectedAbility();
    EXPECT_FALSE(UIControl::InTargetSelectionMode());
    EXPECT_FALSE(Dravik::AbilityManager::InTargetSelectionMode());
}

TEST_F(BoosterTarget, APressOnTheFieldGoesToTheBuildMenuAndOneOnTheInterfaceDoesNot) {
    engine::LogCapture log;
    Down(Button);
    Up(Button);
    // Checked before the field is pressed, since the same line is expected in the log afterwards.
    EXPECT_FALSE(log.Contains("no build menu to open"));
    Down(Field);
    Up(Field);
    EXPECT_TRUE(log.Contains("no build menu to open"));
}

// Finger jitter is not a drag: the movement counts from the press, and a few pixels of it are not enough.
TEST_F(BoosterTarget, APressBecomesADragOnlyOnceThePointerHasTrulyMoved) {
    control->IsUsingDragDropSwitch = true;
    Down(Field);
    // Each step moves 2.5 pixels, 7.5 in all from the press, which is still below the drag
    // threshold.
    for (int i = 1; i <= 3; ++i) {
        engine::Input::QueuePointerMove(-1, {Field.x + 2.5f * float(i), Field.y});
        engine::Engine::Frame(0.02f);
    }
    EXPECT_FALSE(control->isDragging()) << "7.5 pixels in small steps";
    // Now 30 pixels from the press, enough to start the drag.
    engine::Input::QueuePointerMove(-1, {Field.x + 30, Field.y});
    engine::Engine::Frame(0.02f);
    EXPECT_TRUE(control->isDragging());
    Up({Field.x + 30, Field.y});
    EXPECT_FALSE(control->isDragging());
}

}  // namespace
}  // namespace Tarvel
