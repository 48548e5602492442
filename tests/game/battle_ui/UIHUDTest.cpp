/*
 * Runs the battle display in a full scene and reads the outcome from its labels, positions and
 * canvas group. Battle() comes first in a test, since the view and the game objects are used right
 * after it. Changes then enter through the hub calls, the game control or the camera's intro
 * event. Positions are measured on a display of 1366 by 768.
 */
#include "game/battle_ui/UIHUD.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/battle/CameraControl.h"
#include "game/battle_ui/UIMessage.h"
#include "game/combat/UnitMainBase.h"
#include "tests/game/battle_ui/HudScene.h"

namespace Dravik {
namespace {

using UIHUDTest = HudScene;

TEST_F(UIHUDTest, TheLifeShowsItsCapOnlyWhenLifeIsCapped) {
    struct Case { bool cap; int life; const char* text; };
    for (auto [cap, life, text] : std::vector<Case>{{false, 20, "20"}, {true, 20, "20/25"}, {true, 3, "3/25"}}) {
        // The framework has already run SetUp once, so each case first tears down the scene it
        // finds. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Battle();
        game->capLife = cap;
        // The cap is 25 in the uncapped case too, so a plain "20" shows that the flag decides, not
        // the number.
        game->lifeCap = 25;
        Dravik::OnLifeChanged(life);
        EXPECT_EQ(view->lifeItem.lbMain->text, text);
    }
}

// Each in-battle resource has an item; the items after the first are clones placed right after it.
TEST_F(UIHUDTest, OneItemPerResourceClonedFromTheFirst) {
    Battle();
    rsc->rscList = {150, 7};
    const int count = RscManager::GetResourceCount();
    ASSERT_EQ(count, 2);
    ASSERT_EQ(view->rscItemList.size(), 2u);
    engine::Transform* first = view->rscItemList[0].rootT.get();
    engine::Transform* second = view->rscItemList[1].rootT.get();
    EXPECT_EQ(second->gameObject()->name(), "Rsc2");
    EXPECT_EQ(second->GetSiblingIndex(), first->GetSiblingIndex() + 1);
    EXPECT_NE(view->rscItemList[1].lbMain.get(), view->rscItemList[0].lbMain.get());
    // Amounts go to items by index. If the clone still pointed at the first item's label, writing
    // 7 would overwrite the 150.
    Dravik::OnRscChanged(rsc->rscList);
    EXPECT_EQ(view->rscItemList[0].lbMain->text, "150");
    EXPECT_EQ(view->rscItemList[1].lbMain->text, "7");
}

TEST_F(UIHUDTest, TheDisplayFadesOutWhenTheBattleEnds) {
    Battle();
    // Alpha is set by hand so that the fade is measured from full, whatever the display had
    // reached before.
    view->canvasGroup->alpha = 1;
    GameControl::EndGame();
    // Ten frames of 0.02 s make 0.2 s, when the display must still be visible; four more make 0.28
    // s, when it must be gone. The fade therefore has to end between the two.
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(0.02f);
    EXPECT_GT(view->canvasGroup->alpha, 0.1f);
    for (int i = 0; i < 4; ++i) engine::Engine::Frame(0.02f);
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha, 0);
    // Its buttons, now unseen, take no press.
    int presses = 0;
    Tarvel::BattleHud::Last().buttons->buttonX2Damage.SetCallback(nullptr, nullptr,
                                                                 [&](engine::GameObject*, int) { ++presses; }, nullptr);
    // Pressing by scene path goes through the event system, where the faded group can stop it;
    // calling the callback directly would skip that.
    engine::EventSystem::Press("BattleCanvas/HUD/ButtonX2Damage");
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(GameControl::IsGamePaused());
}

// An action that cannot be done says so above the centre of the display; the newest message stands on top.
TEST_F(UIHUDTest, InvalidActionsShowTheirMessagesNewestOnTop) {
    Battle();
    GameControl::InvalidAction("insufficient resources!");
    Frames(1);
    GameControl::InvalidAction("Invalid Pos");
    Frames(1);
    auto* stack = UIMessage::Instance();
    ASSERT_NE(stack, nullptr);
    std::vector<std::string> shown;
    // A message that was not shown leaves its height at 0, and then one of the comparisons below
    // fails. The 384 is half the display height.
    float newestY = 0, olderY = 0;
    for (const UIMsgItem& item : stack->msgList)
        if (item.rootObj->activeSelf()) {
            shown.push_back(item.label->text);
            (item.label->text == "Invalid Pos" ? newestY : olderY) = item.rootObj->transform()->position().y;
        }
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_GT(newestY, olderY);
    EXPECT_GT(olderY, 384) << "above the centre";
}

// After the camera intro the life sits over the gate, kept whole inside the screen.
TEST_F(UIHUDTest, TheLifeFollowsTheGateInsideTheScreen) {
    Battle();
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    // The battle controller's camera and gate, whose life bar the life item follows.
    Controller()->mainCam = cam;
    Controller()->MainBase = engine::GameObject::Create("Gate")->AddComponent<UnitMainBase>();
    // The first gate lies under the camera, the second 5000 units off on two axes, where the clamp
    // decides. A viewport x of 0.5 gives 683, while a negative one gives 75.
    for (engine::Vector3 gate : {engine::Vector3{0, 0, 0}, engine::Vector3{-5000, 0, 5000}}) {
        Controller()->MainBase->transform()->SetPosition(gate);
        // The gate is moved before the event, and no frame runs between the event and the reading,
        // so the life must be placed by the event's own handler.
        CameraControl::OnAnimComplete().Invoke();
        const engine::Vector3 vp = cam->WorldToViewportPoint(Controller()->MainBase->GetPosHpBar());
        const engine::Vector3 p = view->lifeItem.rootT->localPosition();
        EXPECT_FLOAT_EQ(p.x, std::clamp(vp.x * 1366, 75.0f, 1366 - 75.0f));
        EXPECT_FLOAT_EQ(p.y, std::clamp(vp.y * 768, 24.0f, 768 - 24.0f));
    }
}

}  // namespace
}  // namespace Dravik
